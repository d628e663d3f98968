#pragma once

#include "CoreMinimal.h"
#include "NetworkListManager.h"
#include "Templates/Function.h"

#include <atomic>

/*
 * The desktop back-end's listener on the network list: hands every connectivity change to its
 * handler, on the thread the list raises it (the game thread). Counted the usual way: made with
 * one reference, its owner's, which the owner gives back with Release once the connection point
 * has let go of it; the last Release deletes it.
 */
class QUILLARK_API FNetworkListEventSink final : public INetworkListManagerEvents
{
public:
	using FHandler = TFunction<void(uint32 ConnectivityFlags)>;

	explicit FNetworkListEventSink(FHandler InHandler);

	virtual HRESULT QueryInterface(REFIID Riid, void** Object) override;
	virtual ULONG AddRef() override;
	virtual ULONG Release() override;
	virtual HRESULT ConnectivityChanged(NLM_CONNECTIVITY NewConnectivity) override;

	ULONG GetReferenceCount() const { return References.load(); }

private:
	virtual ~FNetworkListEventSink() override = default;

	FHandler Handler;
	std::atomic<ULONG> References{1};
};
