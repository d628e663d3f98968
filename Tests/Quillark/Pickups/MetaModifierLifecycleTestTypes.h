#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MetaModifierLifecycleTestTypes.generated.h"

class UMetaModifierOwnerComponent;

// Hears the owner's announcements in order ("can X", "added X", "removed X"); refuses the
// spawn it is asked about when Refused names it.
UCLASS()
class UMetaModifierOwnerRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UMetaModifierOwnerComponent* Owner);

	UFUNCTION()
	void CanSpawn(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);
	UFUNCTION()
	void Added(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);
	UFUNCTION()
	void Removed(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);

	TArray<FString> Events;
	FName Refused;
};
