#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NativeActivitiesManager.generated.h"

// The platform-native side of activities; one per game instance.
UCLASS()
class QUILLARK_API UNativeActivitiesManager : public UObject
{
	GENERATED_BODY()
};
