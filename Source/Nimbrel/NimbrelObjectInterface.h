#pragma once

#include "CoreMinimal.h"
#include "NimbrelError.h"
#include "NimbrelObjectTypes.h"

class INimbrelModuleInterface;

namespace Nimbrel
{
// Small objects players leave in the world: stored, fetched by id and drawn at random.
class NIMBREL_API FObjectInterface : public TSharedFromThis<FObjectInterface, ESPMode::ThreadSafe>
{
public:
	explicit FObjectInterface(INimbrelModuleInterface* InModule)
		: Module(InModule)
	{
	}

	bool CreateObject(const FObject_CreateObjectOptions& Options, TNimbrelCallback<FObject_OnCreateObjectCompleteCallbackInfo> Callback);
	bool GetObject(const FObject_GetObjectOptions& Options, TNimbrelCallback<FObject_OnGetObjectCompleteCallbackInfo> Callback);
	bool RandomObject(const FObject_RandomObjectOptions& Options, TNimbrelCallback<FObject_OnRandomObjectCompleteCallbackInfo> Callback);

	INimbrelModuleInterface* Module = nullptr;
};
}
