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
		if (bShould && (Own->IsDisabled() || Own->IsPendingDisable()))
		{
			Own->EnableModifier();
		}
		else if (!bShould && !Own->IsDisabled() && !Own->IsPendingDisable())
		{
			Own->DisableModifier(false);
		}
	}
	Super::UpdateCamera(DeltaTime);
}
