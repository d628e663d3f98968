/*
 * Passes network list connectivity changes to a handler, with the COM interface lookup and
 * reference counting that govern its lifetime.
 */
#include "Game/Social/NetworkListEventSink.h"

FNetworkListEventSink::FNetworkListEventSink(FHandler InHandler)
	: Handler(MoveTemp(InHandler))
{
}

HRESULT FNetworkListEventSink::QueryInterface(REFIID Riid, void** Object)
{
	if (Object == nullptr)
	{
		return E_POINTER;
	}
	if (Riid == IID_IUnknown || Riid == IID_INetworkListManagerEvents)
	{
		*Object = static_cast<INetworkListManagerEvents*>(this);
		// The pointer handed out carries its own reference, which the caller gives back with
		// Release.
		AddRef();
		return S_OK;
	}
	*Object = nullptr;
	return E_NOINTERFACE;
}

ULONG FNetworkListEventSink::AddRef()
{
	return ++References;
}

ULONG FNetworkListEventSink::Release()
{
	// Kept in a local because the object may be deleted before the return.
	const ULONG Remaining = --References;
	if (Remaining == 0)
	{
		delete this;
	}
	return Remaining;
}

HRESULT FNetworkListEventSink::ConnectivityChanged(NLM_CONNECTIVITY NewConnectivity)
{
	if (Handler)
	{
		Handler(static_cast<uint32>(NewConnectivity));
	}
	return S_OK;
}
