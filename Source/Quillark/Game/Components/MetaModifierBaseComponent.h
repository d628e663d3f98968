#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/MetaModifierTypes.h"
#include "MetaModifierBaseComponent.generated.h"

class UMetaModifierConnectionComponent;

// One meta-modifier of a character, known by its code name.
UCLASS(Abstract, Blueprintable, ClassGroup = (Corvain))
class QUILLARK_API UMetaModifierBaseComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Connects the modifier to its owner's meta-modifier connection.
	virtual void Attach();

	virtual void OnUnregister() override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FName CodeName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FText Name;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType Type = EMetaModifierType::Artefact;

private:
	UMetaModifierConnectionComponent* FindOwnerConnection() const;
};
