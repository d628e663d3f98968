#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimNotifyState_FireWeapon.generated.h"

// Over its window an enemy's named weapon fires; only its timeline name is here so far.
UCLASS()
class QUILLARK_API UAnimNotifyState_FireWeapon : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override { return FString::Printf(TEXT("Fire Weapon: %s"), *WeaponName.ToString()); }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FName WeaponName;
};
