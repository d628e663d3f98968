#include "ZRNPlayerCameraManager.h"

#include "CameraModifier_ZRN.h"

void AZRNPlayerCameraManager::UpdateCamera(float DeltaTime)
{
	AActor* Target = GetViewTarget();
	for (UCameraModifier* Modifier : TArray<UCameraModifier*>(GetModifierList()))
	{
		UCameraModifier_ZRN* Own = Cast<UCameraModifier_ZRN>(Modifier);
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
