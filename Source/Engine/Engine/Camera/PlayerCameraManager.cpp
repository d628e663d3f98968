/*
 * Works out what a player sees: a base view taken from the view target, then changed by modifiers
 * kept in priority order. Tick ages the shakes and the fade, then has the view updated, through
 * the owning controller when this is that controller's manager. UpdateCamera caches the modified
 * view for the public getters, which fall back to the base view while the cache is invalid.
 * ProcessViewRotation runs the same modifiers over the look input, separately from the cached
 * view.
 */
#include "Camera/PlayerCameraManager.h"

#include "Camera/CameraComponent.h"
#include "Camera/CameraModifier.h"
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
	// The owner and view target are set before the modifiers are added, so that an AddedToCamera
	// override runs after both.
	SetViewTarget(PC);
	for (const TSubclassOf<UCameraModifier>& ModifierClass : DefaultModifiers)
	{
		AddNewCameraModifier(ModifierClass);
	}
}

UCameraModifier* APlayerCameraManager::AddNewCameraModifier(TSubclassOf<UCameraModifier> ModifierClass)
{
	UClass* Class = ModifierClass.Get();
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UCameraModifier* Modifier = NewObject<UCameraModifier>(this, Class);
	int32 Index = 0;
	// Keeps the list sorted with the lowest priority first. Equal priorities keep the order they
	// were added in: 127 added to 50, 127, 200 goes to index 2, after the existing 127.
	while (Index < ModifierList.Num() && ModifierList[Index] != nullptr && ModifierList[Index]->Priority <= Modifier->Priority)
	{
		++Index;
	}
	ModifierList.Insert(Modifier, Index);
	Modifier->AddedToCamera(this);
	return Modifier;
}

UCameraModifier* APlayerCameraManager::FindCameraModifierByClass(TSubclassOf<UCameraModifier> ModifierClass) const
{
	for (UCameraModifier* Modifier : ModifierList)
	{
		// Compares the exact class: a modifier of a derived class is not found.
		if (Modifier != nullptr && Modifier->GetClass() == ModifierClass.Get())
		{
			return Modifier;
		}
	}
	return nullptr;
}

bool APlayerCameraManager::RemoveCameraModifier(UCameraModifier* Modifier)
{
	return ModifierList.Remove(Modifier) > 0;
}

FMinimalViewInfo APlayerCameraManager::GetBaseView() const
{
	FMinimalViewInfo View;
	View.Location = GetBaseCameraLocation();
	View.Rotation = GetBaseCameraRotation();
	View.FOV = GetBaseFOVAngle();
	return View;
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
	if (ModifierList.IsEmpty())
	{
		// Without modifiers the getters read the base view live, so they must not keep returning
		// the view cached before the last modifier was removed.
		bCameraCacheValid = false;
		return;
	}
	// Each update starts again from the base view, so modifier changes do not pile up from frame
	// to frame.
	FMinimalViewInfo View = GetBaseView();
	ApplyCameraModifiers(DeltaTime, View);
	CameraCachePOV = View;
	bCameraCacheValid = true;
}

void APlayerCameraManager::ApplyCameraModifiers(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	// By index: a modifier may add or remove modifiers, and a frame allocates nothing.
	for (int32 Index = 0; Index < ModifierList.Num(); ++Index)
	{
		UCameraModifier* Modifier = ModifierList[Index];
		// A modifier that is pending disable is not yet disabled, so it still runs here and can
		// blend out. When one returns true, those after it are skipped for the frame, and their
		// alphas do not move either.
		if (Modifier != nullptr && !Modifier->IsDisabled() && Modifier->ModifyCamera(DeltaTime, InOutPOV))
		{
			break;
		}
	}
}

void APlayerCameraManager::ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot)
{
	for (int32 Index = 0; Index < ModifierList.Num(); ++Index)
	{
		UCameraModifier* Modifier = ModifierList[Index];
		if (Modifier != nullptr && !Modifier->IsDisabled() && Modifier->ProcessViewRotation(ViewTarget, DeltaTime, OutViewRotation, OutDeltaRot))
		{
			break;
		}
	}
	// The input is added after the modifiers have had their chance to change it, then zeroed so
	// that the caller cannot apply it a second time.
	OutViewRotation += OutDeltaRot;
	OutDeltaRot = FRotator::ZeroRotator;
	// Normalized before clamping: a pitch of 350 means -10, and clamped as it stands it would end
	// up at the upper limit.
	OutViewRotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(OutViewRotation.Pitch), ViewPitchMin, ViewPitchMax);
	// A whole turn is no limit: clamping would only fold the yaw into 0..360, which callers that
	// compare yaws or replay moves would see as a change.
	if (ViewYawMax - ViewYawMin < 359.999f)
	{
		// ClampAxis brings the result into 0..360: with limits of -45 and 45, a yaw of -90 is
		// clamped to -45 and stored as 315.
		OutViewRotation.Yaw = FRotator::ClampAxis(FMath::ClampAngle(OutViewRotation.Yaw, ViewYawMin, ViewYawMax));
	}
}

void APlayerCameraManager::StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color, bool bShouldFadeAudio, bool bHoldWhenFinished)
{
	bEnableFading = true;
	FadeColor = Color;
	// X is the alpha at the start and Y the alpha at the end; UpdateFade relies on this order.
	FadeAlpha = FVector2D(FromAlpha, ToAlpha);
	FadeTime = Duration;
	FadeTimeRemaining = Duration;
	bHoldFadeWhenFinished = bHoldWhenFinished;
	// With no duration there is nothing to blend, so the final alpha applies at once.
	FadeAmount = Duration > 0.f ? FromAlpha : ToAlpha;
}

void APlayerCameraManager::StopCameraFade()
{
	bEnableFading = false;
	FadeAmount = 0.f;
}

void APlayerCameraManager::UpdateFade(float DeltaSeconds)
{
	if (!bEnableFading)
	{
		return;
	}
	FadeTimeRemaining = FMath::Max(FadeTimeRemaining - DeltaSeconds, 0.f);
	// The ratio is the time left, not the time passed, hence the end alpha comes first. Fading 0
	// to 1 over 2 seconds, after 0.5 seconds the ratio is 0.75 and the alpha 0.25.
	FadeAmount = FadeTime > 0.f ? FMath::Lerp(FadeAlpha.Y, FadeAlpha.X, FadeTimeRemaining / FadeTime) : FadeAlpha.Y;
	if (FadeTimeRemaining <= 0.f && !bHoldFadeWhenFinished)
	{
		// A fade that is not held ends with its last alpha gone.
		bEnableFading = false;
		FadeAmount = FadeAlpha.Y;
	}
}

UCameraComponent* APlayerCameraManager::GetViewTargetCamera() const
{
	return ViewTarget != nullptr ? ViewTarget->FindComponentByClass<UCameraComponent>() : nullptr;
}

float APlayerCameraManager::GetFOVAngle() const
{
	return bCameraCacheValid ? CameraCachePOV.FOV : GetBaseFOVAngle();
}

FVector APlayerCameraManager::GetCameraLocation() const
{
	return bCameraCacheValid ? CameraCachePOV.Location : GetBaseCameraLocation();
}

FRotator APlayerCameraManager::GetCameraRotation() const
{
	return bCameraCacheValid ? CameraCachePOV.Rotation : GetBaseCameraRotation();
}

float APlayerCameraManager::GetBaseFOVAngle() const
{
	const UCameraComponent* Camera = GetViewTargetCamera();
	// The component is looked up on every call, so a camera added to the target or a changed field
	// of view shows at once.
	return Camera != nullptr ? Camera->FieldOfView : DefaultFOV;
}

FVector APlayerCameraManager::GetBaseCameraLocation() const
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
	// The cast gives null for a null target as well as for an actor that is no pawn; the last
	// return tells those two apart.
	if (const APawn* Pawn = Cast<APawn>(Target))
	{
		return Pawn->GetPawnViewLocation();
	}
	return Target != nullptr ? Target->GetActorLocation() : GetActorLocation();
}

FRotator APlayerCameraManager::GetBaseCameraRotation() const
{
	if (const UCameraComponent* Camera = GetViewTargetCamera())
	{
		return Camera->GetComponentRotation();
	}
	// Without a camera component the rotation comes from the owner's control rotation, even when
	// the view target is another actor.
	return PCOwner != nullptr ? PCOwner->GetControlRotation() : GetActorRotation();
}

UCameraShakeBase* APlayerCameraManager::StartCameraShake(TSubclassOf<UCameraShakeBase> ShakeClass, float Scale, ECameraShakePlaySpace PlaySpace, FRotator UserPlaySpaceRot)
{
	UClass* Class = ShakeClass.Get();
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	// Every accepted request is recorded, including one that only restarts a running shake.
	FCameraShakeStart& Start = ShakeStarts.Add_GetRef();
	Start.ShakeClass = Class;
	Start.Scale = Scale;
	Start.PlaySpace = PlaySpace;
	Start.UserPlaySpaceRot = UserPlaySpaceRot;

	UCameraShakeBase* Shake = nullptr;
	const UCameraShakeBase* Defaults = Class->GetDefaultObject<UCameraShakeBase>();
	// The class defaults are asked because no instance may exist yet.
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
	// These are set for new and reused shakes alike; zeroing the elapsed time is what makes a
	// reused one start over.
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
		// Only a shake found in this manager's list is marked, so one that has already ended or
		// belongs to another manager is left alone.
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
	// Removal waits until the loop above is done, since taking entries out during it would disturb
	// the iteration.
	ActiveShakes.RemoveAll([](const UCameraShakeBase* Shake) { return Shake == nullptr || Shake->IsFinished(); });
	UpdateFade(DeltaSeconds);
	// The owner decides whether its view moves this frame.
	if (PCOwner != nullptr && PCOwner->PlayerCameraManager == this)
	{
		PCOwner->UpdateCameraManager(DeltaSeconds);
	}
	else
	{
		// With no owner, or an owner that uses another manager, nobody else is asked, so the view
		// is updated directly.
		UpdateCamera(DeltaSeconds);
	}
}
