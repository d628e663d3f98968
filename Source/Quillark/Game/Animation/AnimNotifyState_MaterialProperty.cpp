/*
 * Animates one scalar parameter on an enemy's dynamic materials for the length of a montage
 * window. The begin records each material's current value, each tick writes the curve's value for
 * the montage's position, and the end writes the recorded values back by index. The begin must
 * therefore run first, and the material array must keep its order in between.
 */
#include "Game/Animation/AnimNotifyState_MaterialProperty.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Enemies/EnemyBase.h"
#include "Materials/MaterialInstanceDynamic.h"

// Also serves as the null check for MeshComp: a non-null result proves that the mesh exists and
// has an anim instance.
AEnemyBase* UAnimNotifyState_MaterialProperty::FindEnemy(const USkeletalMeshComponent* MeshComp)
{
	const UCorvainCharacterAnimInstance* AnimInstance = MeshComp != nullptr ? Cast<UCorvainCharacterAnimInstance>(MeshComp->GetAnimInstance()) : nullptr;
	return AnimInstance != nullptr ? Cast<AEnemyBase>(AnimInstance->GetOwnerCharacter()) : nullptr;
}

void UAnimNotifyState_MaterialProperty::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration)
{
	const AEnemyBase* Enemy = FindEnemy(MeshComp);
	if (Enemy == nullptr)
	{
		return;
	}
	const TArray<UMaterialInstanceDynamic*>& Materials = Enemy->GetMaterialInstances();
	DefaultMaterialValues.Reset(Materials.Num());
	for (const UMaterialInstanceDynamic* Material : Materials)
	{
		// A null material still adds an entry, so that index N here keeps matching material N at
		// the end.
		DefaultMaterialValues.Add(Material != nullptr ? Material->K2_GetScalarParameterValue(ParameterName) : 0.f);
	}
}

// Needs a non-null MeshComp, which NotifyTick ensures by calling FindEnemy first. For a window
// triggered at 1.0 s and lasting 0.5 s, a montage position of 1.25 s gives 0.5. The result is not
// clamped here.
bool UAnimNotifyState_MaterialProperty::GetWindowProgress(const USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float& OutProgress) const
{
	const UAnimMontage* Montage = Cast<UAnimMontage>(Animation);
	const UAnimInstance* AnimInstance = MeshComp->GetAnimInstance();
	if (Montage == nullptr || AnimInstance == nullptr || !AnimInstance->Montage_IsPlaying(Montage))
	{
		return false;
	}
	const FAnimMontageInstance* Instance = AnimInstance->GetActiveInstanceForMontage(Montage);
	const float Position = Instance != nullptr ? Instance->GetPosition() : -1.f;
	// NotifyStateClass holds the notify state object, not a class, so comparing it with this finds
	// the event that owns this window and its timing.
	const FAnimNotifyEvent* Window = Montage->Notifies.FindByPredicate([this](const FAnimNotifyEvent& Event) { return Event.NotifyStateClass == this; });
	if (Position < 0.f || Window == nullptr)
	{
		return false;
	}
	// A window without length is at its end from its start.
	OutProgress = Window->GetDuration() > 0.f ? (Position - Window->GetTriggerTime()) / Window->GetDuration() : 1.f;
	return true;
}

void UAnimNotifyState_MaterialProperty::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime)
{
	const AEnemyBase* Enemy = FindEnemy(MeshComp);
	float Progress = 0.f;
	if (Enemy == nullptr || !GetWindowProgress(MeshComp, Animation, Progress))
	{
		return;
	}
	// Both curves are read over 0 to 1, not over seconds, so one curve fits windows of different
	// lengths.
	const float Value = IsValid(ValueCurve) ? ValueCurve->GetFloatValue(Progress) : CustomCurve.GetRichCurveConst()->Eval(Progress);
	for (UMaterialInstanceDynamic* Material : Enemy->GetMaterialInstances())
	{
		if (Material != nullptr)
		{
			Material->SetScalarParameterValue(ParameterName, Value);
		}
	}
}

void UAnimNotifyState_MaterialProperty::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	const AEnemyBase* Enemy = FindEnemy(MeshComp);
	if (Enemy == nullptr)
	{
		return;
	}
	const TArray<UMaterialInstanceDynamic*>& Materials = Enemy->GetMaterialInstances();
	// Bounded by both arrays, since the enemy's material count may have changed since the begin;
	// materials without a recorded value are left alone.
	for (int32 Index = 0; Index < Materials.Num() && Index < DefaultMaterialValues.Num(); ++Index)
	{
		if (IsValid(Materials[Index]))
		{
			Materials[Index]->SetScalarParameterValue(ParameterName, DefaultMaterialValues[Index]);
		}
	}
}
