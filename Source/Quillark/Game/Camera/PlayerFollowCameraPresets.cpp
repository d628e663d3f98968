// The follow camera's presets and states: tweakable sets, interpolation and view points.
#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Camera/PlayerFollowCamera.h"
#include "Game/Camera/PlayerFollowCameraTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"

namespace PlayerFollowCameraPresetsImpl
{
	// Preset 0 always uses its own values; presets 1 to 5 where their override flag says so.
	template <typename T>
	const T* Pick(const TZRNTweakable<T>& Own, const TZRNTweakable<bool>& bOverride, const TZRNTweakable<T>& Base, bool bIsBase)
	{
		// Returns the address of the tweakable's value, not a copy. The override flag is read only
		// here, so a changed flag takes effect when the table is rebuilt; with FOVOverride off,
		// preset 3 points at the FOV of preset 0.
		return bIsBase || bOverride.Get() ? &Own.Get() : &Base.Get();
	}

	FPlayerFollowCameraSettings MakeEntry(const FPlayerFollowCameraPresetTweakables& Own, const FPlayerFollowCameraPresetTweakables& Base, bool bIsBase)
	{
		FPlayerFollowCameraSettings Entry;
		Entry.SocketOffset = Pick(Own.SocketOffset, Own.SocketOffsetOverride, Base.SocketOffset, bIsBase);
		Entry.TraceStartLocation = Pick(Own.TraceStartLocation, Own.TraceStartLocationOverride, Base.TraceStartLocation, bIsBase);
		Entry.TargetDistance = Pick(Own.TargetDistance, Own.TargetDistanceOverride, Base.TargetDistance, bIsBase);
		Entry.TraceRadius = Pick(Own.TraceRadius, Own.TraceRadiusOverride, Base.TraceRadius, bIsBase);
		Entry.CharacterTrackingSpeedXY = Pick(Own.CharacterTrackingSpeedXY, Own.CharacterTrackingSpeedXYOverride, Base.CharacterTrackingSpeedXY, bIsBase);
		Entry.CharacterTrackingSpeedZ = Pick(Own.CharacterTrackingSpeedZ, Own.CharacterTrackingSpeedZOverride, Base.CharacterTrackingSpeedZ, bIsBase);
		Entry.TraceYawMod = Pick(Own.TraceYawMod, Own.TraceYawModOverride, Base.TraceYawMod, bIsBase);
		Entry.TracePitchMod = Pick(Own.TracePitchMod, Own.TracePitchModOverride, Base.TracePitchMod, bIsBase);
		Entry.FOV = Pick(Own.FOV, Own.FOVOverride, Base.FOV, bIsBase);
		Entry.MaxVelocityZTilt = Pick(Own.MaxVelocityZTilt, Own.MaxVelocityZTiltOverride, Base.MaxVelocityZTilt, bIsBase);
		// Every pointer is set by now, which is why the readers dereference them without a check.
		// A new setting has to be added here, in ApplyTargetSettingsInstantly and in
		// InterpolateSettings.
		return Entry;
	}
}

void APlayerFollowCamera::RebuildTweakableSettingsTable()
{
	using namespace PlayerCameraTweakables;
	TweakableSettings.Reset();
	for (int32 Preset = 0; Preset < NumPresets; ++Preset)
	{
		TweakableSettings.Add(PlayerFollowCameraPresetsImpl::MakeEntry(Presets[Preset], Presets[0], Preset == 0));
	}
	// The entries may have moved: point at the new copy of the active one.
	if (ActiveTweakableSettings != nullptr)
	{
		ActiveTweakableSettings = &TweakableSettings[FMath::Clamp(CurrentlyActiveTweakableSet, 0, TweakableSettings.Num() - 1)];
	}
}

void APlayerFollowCamera::ChangeSelectedTweakableSet(int32 Selection)
{
	if (TweakableSettings.Num() == 0)
	{
		return;
	}
	// Negative selections become 0 and large ones wrap round: with six entries, -3 gives 0 and 7
	// gives 1.
	const int32 Index = FMath::Max(Selection, 0) % TweakableSettings.Num();
	ActiveTweakableSettings = &TweakableSettings[Index];
	if (SettingsInterpSpeed <= 0.f)
	{
		// Reads ActiveTweakableSettings, so that must be set first. With a speed above 0 the live
		// values stay put and InterpolateSettings moves them.
		ApplyTargetSettingsInstantly();
	}
	CurrentlyActiveTweakableSet = Index;
	// Storing the wrapped index makes request and active set equal; a leftover request of 7 would
	// differ from the active 1 and be selected again on every update.
	RequestedTweakableSet = Index;
}

void APlayerFollowCamera::ApplyTargetSettingsInstantly()
{
	const FPlayerFollowCameraSettings* Target = ActiveTweakableSettings;
	if (Target == nullptr)
	{
		return;
	}
	CurrentSocketOffset = *Target->SocketOffset;
	CurrentTraceStartLocation = *Target->TraceStartLocation;
	CurrentTargetDistance = *Target->TargetDistance;
	CurrentTraceRadius = *Target->TraceRadius;
	CurrentCharacterTrackingSpeedXY = *Target->CharacterTrackingSpeedXY;
	CurrentCharacterTrackingSpeedZ = *Target->CharacterTrackingSpeedZ;
	CurrentTraceYawMod = *Target->TraceYawMod;
	CurrentTracePitchMod = *Target->TracePitchMod;
	CurrentFOV = *Target->FOV;
	CurrentMaxVelocityZTilt = *Target->MaxVelocityZTilt;
}

void APlayerFollowCamera::InterpolateSettings(float DeltaT)
{
	const FPlayerFollowCameraSettings* Target = ActiveTweakableSettings;
	if (SettingsInterpSpeed <= 0.f || Target == nullptr)
	{
		return;
	}
	const float Speed = SettingsInterpSpeed;
	const bool bConstant = SettingsInterpConstant;
	auto MoveFloat = [DeltaT, Speed, bConstant](float& Current, float Goal) {
		// One speed serves distances, angles and tracking speeds alike, so in a constant blend the
		// values with the farthest to go arrive last.
		return bConstant ? UCorvainHelperLibrary::FInterpConstantToCheckChange(Current, Goal, DeltaT, Speed)
						 : UCorvainHelperLibrary::FInterpToCheckChange(Current, Goal, DeltaT, Speed);
	};
	auto MoveVector = [DeltaT, Speed, bConstant](FVector& Current, const FVector& Goal) {
		return bConstant ? UCorvainHelperLibrary::VInterpConstantToCheckChange(Current, Goal, DeltaT, Speed)
						 : UCorvainHelperLibrary::VInterpToCheckChange(Current, Goal, DeltaT, Speed);
	};
	// Every value moves this frame: no short-circuit once one has moved.
	bool bMoved = MoveVector(CurrentSocketOffset, *Target->SocketOffset);
	bMoved |= MoveVector(CurrentTraceStartLocation, *Target->TraceStartLocation);
	bMoved |= MoveFloat(CurrentTargetDistance, *Target->TargetDistance);
	bMoved |= MoveFloat(CurrentTraceRadius, *Target->TraceRadius);
	bMoved |= MoveFloat(CurrentCharacterTrackingSpeedXY, *Target->CharacterTrackingSpeedXY);
	bMoved |= MoveFloat(CurrentCharacterTrackingSpeedZ, *Target->CharacterTrackingSpeedZ);
	bMoved |= MoveFloat(CurrentTraceYawMod, *Target->TraceYawMod);
	bMoved |= MoveFloat(CurrentMaxVelocityZTilt, *Target->MaxVelocityZTilt);
	bMoved |= MoveFloat(CurrentTracePitchMod, *Target->TracePitchMod);
	bMoved |= MoveFloat(CurrentFOV, *Target->FOV);
	if (!bMoved)
	{
		// The blend ends only when no value has moved. The negative speed marks it as idle, and a
		// preset selected without a new speed then applies at once.
		SettingsInterpSpeed = -1.f;
	}
}

void APlayerFollowCamera::UpdateCameraState()
{
	using namespace PlayerCameraTweakables;
	const UWorld* World = GetWorld();
	const float Now = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
	if (bOwnerFiring || bOwnerLockedOn)
	{
		// Refreshed before the switch, so the time since the fight is 0 in any update in which the
		// owner fires or is locked on.
		CameraStateInfo.LastFightTime = Now;
	}
	CameraStateInfo.StateChanged = false;
	switch (CameraStateInfo.CurrentState)
	{
	case ECameraState::State_Normal:
		if (bOwnerLockedOn)
		{
			ChangeCameraState(ECameraState::State_Aiming, -1.f);
		}
		else if (bOwnerFiring)
		{
			ChangeCameraState(ECameraState::State_Firefight, -1.f);
		}
		else if (bOwnerSprinting)
		{
			ChangeCameraState(ECameraState::State_Sprint, -1.f);
		}
		break;
	case ECameraState::State_Firefight:
	{
		// Above 0 only once the firing has stopped, so a jump in mid-fire does not end the
		// firefight. With a return time of 3 and the last shot at second 10, a jump at 11 returns
		// to normal at once; without a jump it happens at 13.
		const float SinceFight = Now - CameraStateInfo.LastFightTime;
		const FCurrentPlayerStatus& Status = OwnerPlayer->GetCurrentPlayerStatus();
		if (bOwnerLockedOn)
		{
			ChangeCameraState(ECameraState::State_Aiming, -1.f);
		}
		else if (bOwnerSprinting)
		{
			ChangeCameraState(ECameraState::State_Sprint, -1.f);
		}
		else if ((SinceFight > 0.f && (Status.bJumpStarted || Status.bDoubleJumpStarted)) || SinceFight >= PresetNormalReturnTime.Get())
		{
			ChangeCameraState(ECameraState::State_Normal, -1.f);
		}
		break;
	}
	case ECameraState::State_Aiming:
		if (!bOwnerLockedOn)
		{
			// Aiming always ends in the firefight state, even for a sprinting owner, who moves on
			// to the sprint state in the next update. The return time counts from the end of the
			// lock.
			ChangeCameraState(ECameraState::State_Firefight, -1.f);
		}
		break;
	case ECameraState::State_Sprint:
		if (bOwnerSprinting)
		{
			// Sprinting outranks lock-on and firing here: neither is looked at until the sprint
			// ends.
			break;
		}
		if (bOwnerLockedOn)
		{
			ChangeCameraState(ECameraState::State_Aiming, -1.f);
		}
		else if (bOwnerFiring)
		{
			ChangeCameraState(ECameraState::State_Firefight, -1.f);
		}
		else
		{
			// Passes a speed of its own, so coming out of a sprint can blend differently from the
			// other ways back to normal.
			ChangeCameraState(ECameraState::State_Normal, PresetSprintToNormalInterpSpeed.Get());
		}
		break;
	}
}

void APlayerFollowCamera::ChangeCameraState(ECameraState TargetStat, float InterpSpeed)
{
	using namespace PlayerCameraTweakables;
	int32 Preset = 0;
	float StateSpeed = InterpSpeed;
	switch (TargetStat)
	{
	case ECameraState::State_Normal:
		Preset = PresetNormal.Get();
		StateSpeed = PresetNormalInterpSpeed.Get();
		break;
	case ECameraState::State_Firefight:
		Preset = PresetFirefight.Get();
		StateSpeed = PresetFirefightInterpSpeed.Get();
		break;
	case ECameraState::State_Aiming:
		Preset = PresetAiming.Get();
		StateSpeed = PresetAimingInterpSpeed.Get();
		break;
	case ECameraState::State_Sprint:
		Preset = PresetSprint.Get();
		StateSpeed = PresetSprintInterpSpeed.Get();
		break;
	}
	// Exactly -1 asks for the state's own speed. Any other value is taken as it is: 4 blends at 4,
	// while 0 leaves no blend and makes the preset apply at once. Only the request is stored here;
	// ApplyPresetOverride does the switch.
	SettingsInterpSpeed = InterpSpeed != -1.f ? InterpSpeed : StateSpeed;
	RequestedTweakableSet = Preset;
	SettingsInterpConstant = false;
	CameraStateInfo.CurrentState = TargetStat;
	CameraStateInfo.StateChanged = true;
}

void APlayerFollowCamera::ApplyPresetOverride()
{
	using namespace PlayerCameraTweakables;
	if (PresetOverridesChanged.Get())
	{
		PresetOverridesChanged.GetMutable() = false;
		RebuildTweakableSettingsTable();
	}
	// A negative value means that no preset is forced and the request decides.
	const int32 Override = PresetOverride.Get();
	// Against the request too: a state change that asked for another preset this frame would
	// otherwise be switched to for one frame before the override took the camera back.
	if (Override >= 0 && (Override != CurrentlyActiveTweakableSet || Override != RequestedTweakableSet))
	{
		RequestedTweakableSet = Override;
		// Forced presets apply at once.
		SettingsInterpSpeed = -1.f;
	}
	if (RequestedTweakableSet != CurrentlyActiveTweakableSet)
	{
		// State changes, view points and replicated requests all come together here. They only
		// write RequestedTweakableSet, and this comparison turns it into a selection, so asking
		// for the active preset selects nothing anew.
		ChangeSelectedTweakableSet(RequestedTweakableSet);
	}
}

void APlayerFollowCamera::ChangeToViewPoint(int32 TargetViewPoint, float Speed, bool LinearInterp)
{
	// Nothing moves until the next DoCameraUpdate. A Speed of 0 or less then applies the preset
	// without a blend, and a forced preset still wins over the request.
	SettingsInterpSpeed = Speed;
	RequestedTweakableSet = TargetViewPoint;
	SettingsInterpConstant = LinearInterp;
}

void APlayerFollowCamera::ForceViewPoint(int32 ViewPoint)
{
	// The preset stays forced until the tweakable goes below 0 again; each camera picks it up in
	// its next update.
	PlayerCameraTweakables::PresetOverride.GetMutable() = ViewPoint;
}

void APlayerFollowCamera::NotifyInitDone()
{
	APlayerController* Controller = IsValid(OwnerPlayer) ? Cast<APlayerController>(OwnerPlayer->GetController()) : nullptr;
	if (IsValid(Controller))
	{
		// EnableInput creates this actor's InputComponent, so it has to come before the check
		// below. Without a controller the component can still be null, and no action is bound.
		EnableInput(Controller);
	}
	if (InputComponent == nullptr)
	{
		return;
	}
	static const FName ViewPointActions[] = {TEXT("ViewPoint0"), TEXT("ViewPoint1"), TEXT("ViewPoint2"), TEXT("ViewPoint3"), TEXT("ViewPoint4"), TEXT("ViewPoint5")};
	for (int32 ViewPoint = 0; ViewPoint < static_cast<int32>(UE_ARRAY_COUNT(ViewPointActions)); ++ViewPoint)
	{
		FInputActionBinding Binding;
		Binding.ActionName = ViewPointActions[ViewPoint];
		Binding.KeyEvent = IE_Pressed;
		// The loop index travels with the delegate as its argument, so one handler serves all the
		// actions; the order of the names above decides which preset each one forces.
		Binding.ActionDelegate.BindUObject(this, &APlayerFollowCamera::ForceViewPoint, ViewPoint);
		InputComponent->AddActionBinding(MoveTemp(Binding));
	}
}
