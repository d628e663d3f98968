/*
 * Ties world camera components to modifiers on the owning camera manager. Registering links both
 * sides, the component's Manager and Modifier and the Registered list here, and unregistering
 * undoes all of them together. EndPlay sends the remaining components through the same path.
 */
#include "ZRNCameraManagerComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "CameraModifier_ZRNCameraComponent.h"
#include "ZRNCameraComponent.h"

bool UZRNCameraManagerComponent::RegisterCameraComponent(UZRNCameraComponent* CameraComponent)
{
	APlayerCameraManager* Camera = GetCameraManager();
	// Manager is a weak pointer, so a component whose manager was destroyed counts as free again.
	if (!IsValid(CameraComponent) || Camera == nullptr || CameraComponent->Manager.IsValid())
	{
		return false;
	}
	CameraComponent->Manager = this;
	CameraComponent->Modifier = Cast<UCameraModifier_ZRN>(Camera->AddNewCameraModifier(CameraComponent->ModifierClass));
	// Only this modifier class is told which component it serves; another ModifierClass runs
	// without that link.
	if (UCameraModifier_ZRNCameraComponent* Own = Cast<UCameraModifier_ZRNCameraComponent>(CameraComponent->Modifier))
	{
		Own->SetCameraComponent(CameraComponent);
	}
	Registered.Add(CameraComponent);
	return true;
}

bool UZRNCameraManagerComponent::UnregisterCameraComponent(UZRNCameraComponent* CameraComponent)
{
	// Removal from the list doubles as the membership test, so a component held by another manager
	// is left untouched.
	if (CameraComponent == nullptr || Registered.Remove(CameraComponent) == 0)
	{
		return false;
	}
	if (APlayerCameraManager* Camera = GetCameraManager(); Camera != nullptr && CameraComponent->Modifier != nullptr)
	{
		Camera->RemoveCameraModifier(CameraComponent->Modifier);
	}
	CameraComponent->Modifier = nullptr;
	CameraComponent->Manager.Reset();
	return true;
}

bool UZRNCameraManagerComponent::IsRegistered(const UZRNCameraComponent* CameraComponent) const
{
	return CameraComponent != nullptr && Registered.Contains(CameraComponent);
}

void UZRNCameraManagerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// A component left registered would keep pointing at a manager that is gone.
	for (int32 Index = Registered.Num() - 1; Index >= 0; --Index)
	{
		// Unregistering removes the entry from the list being walked, hence the backward loop;
		// entries whose component is gone are skipped.
		if (UZRNCameraComponent* Component = Registered[Index].Get())
		{
			UnregisterCameraComponent(Component);
		}
	}
	Registered.Reset();
	Super::EndPlay(EndPlayReason);
}

APlayerCameraManager* UZRNCameraManagerComponent::GetCameraManager() const
{
	return Cast<APlayerCameraManager>(GetOwner());
}
