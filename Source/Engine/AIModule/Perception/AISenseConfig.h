#pragma once

#include "CoreMinimal.h"
#include "Perception/AIPerceptionTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "AISenseConfig.generated.h"

class UAISense;

// How one perception component uses one sense; a subclass per sense adds that sense's settings.
UCLASS(Abstract, EditInlineNew, CollapseCategories)
class AIMODULE_API UAISenseConfig : public UObject
{
	GENERATED_BODY()

public:
	UAISenseConfig();
	explicit UAISenseConfig(const FObjectInitializer& ObjectInitializer);

	virtual TSubclassOf<UAISense> GetSenseImplementation() const { return nullptr; }
	FAISenseID GetSenseID() const { return FAISenseID::FromSenseClass(GetSenseImplementation()); }
	float GetMaxAge() const { return MaxAge; }
	bool IsEnabled() const { return bStartsEnabled; }
	void SetMaxAge(float NewMaxAge) { MaxAge = NewMaxAge; }
	void SetStartsEnabled(bool bEnabled) { bStartsEnabled = bEnabled; }

protected:
	// Seconds a stimulus of this sense is remembered once it is no longer sensed; 0 for ever.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sense", meta = (ClampMin = "0.0", UIMin = "0.0"))
	float MaxAge = 0.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sense")
	uint32 bStartsEnabled : 1;
};
