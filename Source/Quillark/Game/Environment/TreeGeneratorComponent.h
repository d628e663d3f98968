#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "TreeGeneratorComponent.generated.h"

class ATreeGenerator;

/**
 * A part of a tree generator's actor that the generator drives after its placement passes:
 * StartGeneration once when the far pass has ended, UpdateGeneration each generator tick until
 * every component answers true in the same round (the trees become instances only then), and
 * FinishGeneration once the generator is complete.
 */
UCLASS(Abstract, Config = Engine, ClassGroup = (Corvain))
class QUILLARK_API UTreeGeneratorComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	virtual void StartGeneration();
	// True once the component's work is done.
	virtual bool UpdateGeneration();
	virtual void FinishGeneration();

protected:
	UPROPERTY(Transient)
	ATreeGenerator* Generator = nullptr;
};
