/*
 * Declares the client for the configuration service, whose methods each send one request and
 * answer through a callback.
 */
#pragma once

#include "CoreMinimal.h"
#include "NimbrelConfigTypes.h"
#include "NimbrelError.h"

class INimbrelModuleInterface;

namespace Nimbrel
{
// The services' configuration documents, read and written as opaque text.
class NIMBREL_API FConfigInterface : public TSharedFromThis<FConfigInterface, ESPMode::ThreadSafe>
{
public:
	explicit FConfigInterface(INimbrelModuleInterface* InModule)
		: Module(InModule)
	{
	}

	bool GetConfig(TNimbrelCallback<FConfig_OnGetConfigCompleteCallbackInfo> Callback);
	bool GetConfigData(TNimbrelCallback<FConfig_OnGetConfigDataCompleteCallbackInfo> Callback);
	bool UpdateConfig(const FConfig_UpdateConfigOptions& Options, TNimbrelCallback<FConfig_OnUpdateConfigCompleteCallbackInfo> Callback);
	// The exception to opaque text: this answer is read into typed fields.
	bool GetKLNLinkConfigData(TNimbrelCallback<FConfig_OnGetKLNLinkConfigDataCallbackInfo> Callback);

	// Supplies the authorization header for each request, so it must be set before the first call.
	INimbrelModuleInterface* Module = nullptr;
};
}
