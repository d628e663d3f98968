#include "Camera/PlayerCameraManager.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

APlayerCameraManager::APlayerCameraManager()
{
	// Ticks only to age its camera shakes.
	PrimaryActorTick.bCanEverTick = true;
	bUseClientSideCameraUpdates = true;
	bShouldSendClientSideCameraUpdate = false;
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	SetViewTarget(PC);
}

UCameraComponent* APlayerCameraManager::GetViewTargetCamera() const
{
	return ViewTarget != nullptr ? ViewTarget->FindComponentByClass<UCameraComponent>() : nullptr;
}

float APlayerCameraManager::GetFOVAngle() const
{
	const UCameraComponent* Camera = GetViewTargetCamera();
	return Camera != nullptr ? Camera->FieldOfView : DefaultFOV;
}

FVector APlayerCameraManager::GetCameraLocation() const
{
	if (const UCameraComponent* Camera = GetViewTargetCamera())
	{
		return Camera->GetComponentLocation();
	}
	// A controller that views through itself sees from its pawn's eyes, as the engine's camera
	// takes the possessed pawn for its view target; without a pawn it stays where the controller is.
	const AActor* Target = ViewTarget;
	if (Target != nullptr && Target == PCOwner && PCOwner->GetPawn() != nullptr)
	{
		Target = PCOwner->GetPawn();
	}
	if (const APawn* Pawn = Cast<APawn>(Target))
	{
		return Pawn->GetPawnViewLocation();
	}
	return Target != nullptr ? Target->GetActorLocation() : GetActorLocation();
}

FRotator APlayerCameraManager::GetCameraRotation() const
{
	if (const UCameraComponent* Camera = GetViewTargetCamera())
	{
		return Camera->GetComponentRotation();
	}
	return PCOwner != nullptr ? PCOwner->GetControlRotation() : GetActorRotation();
}

UCameraShakeBase* APlayerCameraManager::StartCameraShake(TSubclassOf<UCameraShakeBase> ShakeClass, float Scale, ECameraShakePlaySpace PlaySpace, FRotator UserPlaySpaceRot)
{
	UClass* Class = ShakeClass.Get();
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	FCameraShakeStart& Start = ShakeStarts.Add_GetRef();
	Start.ShakeClass = Class;
	Start.Scale = Scale;
	Start.PlaySpace = PlaySpace;
	Start.UserPlaySpaceRot = UserPlaySpaceRot;

	UCameraShakeBase* Shake = nullptr;
	const UCameraShakeBase* Defaults = Class->GetDefaultObject<UCameraShakeBase>();
	if (Defaults != nullptr && Defaults->bSingleInstance)
	{
		for (UCameraShakeBase* Active : ActiveShakes)
		{
			Shake = Active != nullptr && Active->GetClass() == Class ? Active : Shake;
		}
	}
	if (Shake == nullptr)
	{
		Shake = NewObject<UCameraShakeBase>(this, Class);
		ActiveShakes.Add(Shake);
	}
	Shake->ShakeScale = Scale;
	Shake->PlaySpace = PlaySpace;
	Shake->UserPlaySpaceRot = UserPlaySpaceRot;
	Shake->ElapsedTime = 0.f;
	Shake->bStopped = false;
	return Shake;
}

void APlayerCameraManager::StopCameraShake(UCameraShakeBase* ShakeInstance, bool bImmediately)
{
	if (ShakeInstance != nullptr && ActiveShakes.Remove(ShakeInstance) > 0)
	{
		ShakeInstance->bStopped = true;
	}
}

void APlayerCameraManager::StopAllCameraShakes(bool bImmediately)
{
	for (UCameraShakeBase* Shake : ActiveShakes)
	{
		if (Shake != nullptr)
		{
			Shake->bStopped = true;
		}
	}
	ActiveShakes.Reset();
}

void APlayerCameraManager::Tick(float DeltaSeconds)
{
	AActor::Tick(DeltaSeconds);
	for (UCameraShakeBase* Shake : ActiveShakes)
	{
		if (Shake != nullptr)
		{
			Shake->ElapsedTime += DeltaSeconds;
		}
	}
	ActiveShakes.RemoveAll([](const UCameraShakeBase* Shake) { return Shake == nullptr || Shake->IsFinished(); });
}
