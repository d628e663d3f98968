#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MetaModifierOwnerComponent.generated.h"

class UMetaModifierBaseComponent;

// The meta-modifiers a character owns.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMetaModifierOwnerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The owner's meta-modifier components.
	TArray<UMetaModifierBaseComponent*> GetMetaModifiers() const;

	// The first of them with that code name; none for None or no match.
	UMetaModifierBaseComponent* FindMetaModifier(FName CodeName) const;
};
