/*
 * Switches the in-house modifiers on or off from the view target before the engine's camera update
 * applies them, and keeps named strengths whose product others can read.
 */
#include "ZRNPlayerCameraManager.h"

#include "CameraModifier_ZRN.h"
#include "ZRNCameraManagerComponent.h"

AZRNPlayerCameraManager::AZRNPlayerCameraManager()
{
	CameraManagerComponent = CreateDefaultSubobject<UZRNCameraManagerComponent>(TEXT("CameraManagerComponent"));
}

void AZRNPlayerCameraManager::UpdateCamera(float DeltaTime)
{
	AActor* Target = GetViewTarget();
	const TArray<UCameraModifier*>& Modifiers = GetModifierList();
	for (int32 Index = 0; Index < Modifiers.Num(); ++Index)
	{
		UCameraModifier_ZRN* Own = Cast<UCameraModifier_ZRN>(Modifiers[Index]);
		if (Own == nullptr)
		{
			continue;
		}
		Own->PreProcessCamera(Target, DeltaTime);
		const bool bShould = Own->ShouldBeEnabled(Target);
		// A modifier still blending out counts as off here, so it is enabled again without waiting
		// for the blend to finish.
		if (bShould && (Own->IsDisabled() || Own->IsPendingDisable()))
		{
			Own->EnableModifier();
		}
		else if (!bShould && !Own->IsDisabled() && !Own->IsPendingDisable())
		{
			// False asks for a blend-out instead of an immediate stop; the pending check keeps it
			// from being asked again every frame.
			Own->DisableModifier(false);
		}
	}
	Super::UpdateCamera(DeltaTime);
}

void AZRNPlayerCameraManager::SetModificationAlpha(FName Name, float Alpha)
{
	ModificationAlphas.FindOrAdd(Name) = Alpha;
}

float AZRNPlayerCameraManager::GetModificationAlpha() const
{
	float Product = 1.f;
	for (const TPair<FName, float>& Entry : ModificationAlphas)
	{
		// Alphas of 0.5 and 0.4 give 0.2, and a single 0 silences the whole product.
		Product *= Entry.Value;
	}
	return Product;
}

float AZRNPlayerCameraManager::GetNamedModificationAlpha(FName Name) const
{
	const float* Alpha = ModificationAlphas.Find(Name);
	return Alpha != nullptr ? *Alpha : 1.f;
}
