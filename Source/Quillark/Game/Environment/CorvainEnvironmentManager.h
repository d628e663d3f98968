#pragma once

#include "CoreMinimal.h"
#include "EnvironmentManager.h"
#include "CorvainEnvironmentManager.generated.h"

// The game's environment manager: the in-house one, which content gives the fog manager and the
// level's fog modifier manager.
UCLASS(Config = Engine)
class QUILLARK_API ACorvainEnvironmentManager : public AEnvironmentManager
{
	GENERATED_BODY()

public:
	// The world's environment manager when it is of this class, else null.
	UFUNCTION(BlueprintPure, Category = "Environment", meta = (WorldContext = "WorldContextObject"))
	static ACorvainEnvironmentManager* GetCorvainEnvironmentManager(const UObject* WorldContextObject);
};
