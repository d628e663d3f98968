#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "UObject/SoftObjectPtr.h"
#include "MetaModifierInfo.generated.h"

// A held modifier as displays show it.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FName CodeName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType Type = EMetaModifierType::Artefact;
	// The modifier's Name.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FText Description1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FText Description2;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSoftObjectPtr<UObject> Icon1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSoftObjectPtr<UObject> Icon2;
	// Whether the modifier's owner conditions hold for the asking pawn.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	bool bIsEnabled = false;
};
