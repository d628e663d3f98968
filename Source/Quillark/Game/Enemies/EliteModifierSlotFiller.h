#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EliteModifierSlotFiller.generated.h"

class UEliteModifier;

// What fills one modifier slot of an elite: one modifier or a weighted group of them.
UCLASS(Abstract, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UEliteModifierSlotFiller : public UObject
{
	GENERATED_BODY()

public:
	// The modifier this filler gives the slot this time; none from the base.
	virtual UEliteModifier* GetRandomModifier() { return nullptr; }
};
