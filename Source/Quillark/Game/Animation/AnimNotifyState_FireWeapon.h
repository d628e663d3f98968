#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimNotifyState_FireWeapon.generated.h"

class UWeaponManagerComponent;

// Over its window the enemy's weapon of that name fires: it starts at the window's begin and
// stops at its end. Nothing on a mesh of another owner, a dying enemy or a name the enemy lacks.
UCLASS(EditInlineNew)
class QUILLARK_API UAnimNotifyState_FireWeapon : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override { return FString::Printf(TEXT("Fire Weapon: %s"), *WeaponName.ToString()); }
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FName WeaponName;

private:
	// The weapons of the mesh's live enemy owner; null for any other owner.
	static UWeaponManagerComponent* FindWeapons(const USkeletalMeshComponent* MeshComp);
};
