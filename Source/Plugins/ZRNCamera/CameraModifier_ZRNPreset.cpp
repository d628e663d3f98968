#include "CameraModifier_ZRNPreset.h"

#include "Camera/PlayerCameraManager.h"
#include "GameFramework/PlayerController.h"
#include "ZRNCameraPreset.h"

UCameraModifier_ZRNPreset* UCameraModifier_ZRNPreset::Push(APlayerController* Controller, UZRNCameraPreset* Preset)
{
	APlayerCameraManager* Camera = IsValid(Controller) ? Controller->PlayerCameraManager : nullptr;
	if (!IsValid(Camera) || !IsValid(Preset))
	{
		return nullptr;
	}
	UCameraModifier_ZRNPreset* Modifier = Cast<UCameraModifier_ZRNPreset>(Camera->AddNewCameraModifier(StaticClass()));
	if (Modifier != nullptr)
	{
		Modifier->Preset = Preset;
	}
	return Modifier;
}

bool UCameraModifier_ZRNPreset::Pop(APlayerController* Controller, UCameraModifier_ZRNPreset* Modifier)
{
	APlayerCameraManager* Camera = IsValid(Controller) ? Controller->PlayerCameraManager : nullptr;
	return IsValid(Camera) && Modifier != nullptr && Camera->RemoveCameraModifier(Modifier);
}

bool UCameraModifier_ZRNPreset::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	if (IsValid(Preset))
	{
		ApplyCameraData(Preset->CameraData, InOutPOV);
	}
	return false;
}
