#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"
#include "NimbrelError.h"
#include "NimbrelVivoxTypes.h"

class INimbrelModuleInterface;

namespace Nimbrel
{
// Voice-chat tokens. Both calls need a session: without one they send nothing, never call back
// and return false.
class NIMBREL_API FVivoxInterface : public TSharedFromThis<FVivoxInterface, ESPMode::ThreadSafe>
{
public:
	explicit FVivoxInterface(INimbrelModuleInterface* InModule)
		: Module(InModule)
	{
	}

	bool GetVivoxLoginToken(TNimbrelCallback<FVivox_OnJoinVivoxCallbackInfo> Callback);
	bool GetVivoxChannelToken(const FVivox_JoinChannelOptions& Options, TNimbrelCallback<FVivox_OnJoinChannelCallbackInfo> Callback);

	INimbrelModuleInterface* Module = nullptr;

private:
	// The request with the session's bearer header, or null without a session.
	FHttpRequestPtr CreateSessionRequest(const TCHAR* Path) const;
};
}
