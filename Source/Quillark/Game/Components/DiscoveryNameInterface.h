#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "DiscoveryNameInterface.generated.h"

UINTERFACE(BlueprintType)
class QUILLARK_API UDiscoveryNameInterface : public UInterface
{
	GENERATED_BODY()
};

// An owner that chooses the name its discovery is stored under (none: the usual name).
class QUILLARK_API IDiscoveryNameInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Discovery")
	FName GetDiscoveryName() const;
	virtual FName GetDiscoveryName_Implementation() const { return NAME_None; }
};
