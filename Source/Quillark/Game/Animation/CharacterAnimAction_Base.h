#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CharacterAnimAction_Base.generated.h"

// What a character plays when gameplay asks it to act. Actions are content shared by every
// character that plays them; the data they cache from their animation is rebuilt when the asset
// is saved and only read at run time.
UCLASS(Abstract, BlueprintType)
class QUILLARK_API UCharacterAnimAction_Base : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Animation")
	virtual float GetDuration() const { return 0.f; }

	virtual void PreSave(const ITargetPlatform* TargetPlatform) override;

protected:
	UFUNCTION()
	virtual void RefreshAnimationData() {}
};
