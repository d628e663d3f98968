#pragma once

#include "CoreMinimal.h"
#include "NimbrelCapsuleTypes.h"
#include "NimbrelError.h"

class INimbrelModuleInterface;

namespace Nimbrel
{
// Shared stores that every player draws from and that refill over time on the service.
class NIMBREL_API FCapsuleInterface : public TSharedFromThis<FCapsuleInterface, ESPMode::ThreadSafe>
{
public:
	explicit FCapsuleInterface(INimbrelModuleInterface* InModule)
		: Module(InModule)
	{
	}

	// GET .../capsules:batchGet with one "ids" pair per id; the stores the service has.
	bool BatchGetCapsules(const FCapsule_BatchGetCapsulesOptions& Options, TNimbrelCallback<FCapsule_OnBatchGetCapsulesCompleteCallbackInfo> Callback);
	// POST .../capsules/{capsuleId}:add; the store as it is after the addition.
	bool AddCapsule(const FCapsule_AddCapsuleOptions& Options, TNimbrelCallback<FCapsule_Capsule> Callback);

	INimbrelModuleInterface* Module = nullptr;
};
}
