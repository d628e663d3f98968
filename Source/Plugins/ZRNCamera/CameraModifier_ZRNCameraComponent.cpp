#include "CameraModifier_ZRNCameraComponent.h"

#include "ZRNCameraComponent.h"
#include "ZRNCameraSettings.h"

bool UCameraModifier_ZRNCameraComponent::ShouldBeEnabled(AActor* ViewTarget) const
{
	return GetCameraComponent() != nullptr && Super::ShouldBeEnabled(ViewTarget);
}

bool UCameraModifier_ZRNCameraComponent::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	Super::ModifyCamera(DeltaTime, InOutPOV);
	const UZRNCameraComponent* Component = GetCameraComponent();
	if (Component != nullptr && Component->CameraSettings != nullptr)
	{
		ApplyCameraData(Component->CameraSettings->CameraData, InOutPOV);
	}
	return false;
}
