// The ledge vault: the search for a ledge in the movement's direction, the vault onto it (the
// capsule at once, the mesh carried after it by a motion warp or the mesh offset), its remote
// calls, and the warp itself.
#include "Game/Player/PlayerCharacter.h"

#include "Animation/AnimInstance.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGeometryUtil.h"
#include "Curves/CurveFloat.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Player/MotionWarpData.h"
#include "GameFramework/CharacterMovementComponent.h"

// Finds a ledge in front of the character and moves the character onto it, on the controlling
// machine first and on the others by remote call. CheckLedgeVault searches and starts the vault
// locally, then multicasts it or asks the server, which checks the numbers before it multicasts.
// The capsule is put on the ledge in one step, and only the mesh travels, driven by a motion warp
// or, when ChooseWarp yields none, by a mesh offset with a fixed duration. UpdateLedgeVault and
// UpdateMotionWarp advance the two clocks. StopLedgeVault and StopMotionWarp can each end the
// other, so both clear their own state before they call across.
DEFINE_LOG_CATEGORY_STATIC(LogPlayerVault, Log, All);

namespace
{
	// The vault without a warp: the capsule is on the ledge at once, the mesh slides after it.
	constexpr float OffsetVaultDuration = 0.45f;
	constexpr float OffsetVaultMeshSpeed = 1000.f;
}

namespace
{
	// The fall speed is tested before the height, so a hard fall wins even on a high ledge. The
	// heights are then tested from the top down. A null result is allowed and makes
	// StartLedgeVault take the mesh offset instead.
	UMotionWarpData* ChooseWarp(const APlayerCharacter& Player, float AnimationHeight, float RealizedVelZ)
	{
		if (RealizedVelZ <= PlayerWideTweakables::VaultWarpVelZForHardVault.Get())
		{
			return Player.WarpDataVaultHardFall;
		}
		if (AnimationHeight >= PlayerWideTweakables::VaultWarpHeightForHighVault.Get())
		{
			return Player.WarpDataVault2m;
		}
		return AnimationHeight >= PlayerWideTweakables::VaultWarpHeightForMediumVault.Get() ? Player.WarpDataVault1mAndHalf : Player.WarpDataVault1m;
	}

	const TCHAR* WarpName(const APlayerCharacter& Player, const UMotionWarpData* Warp)
	{
		// Null has to be sorted out first, because a warp slot left unset on the player would
		// compare equal to it below and give a wrong name.
		if (Warp == nullptr)
		{
			return TEXT("no warp");
		}
		return Warp == Player.WarpDataVaultHardFall ? TEXT("warp hard fall")
			: Warp == Player.WarpDataVault2m		? TEXT("warp 2 m")
			: Warp == Player.WarpDataVault1mAndHalf ? TEXT("warp 1.5 m")
													: TEXT("warp 1 m");
	}

	// The index of the first enabled point still ahead of the warp's time, -1 when none is.
	int32 CurrentPoint(const UMotionWarpData& Data, float Time)
	{
		for (int32 Index = 0; Index < Data.MotionWarpPoints.Num(); ++Index)
		{
			// The scan takes the first match, so the points must be stored in rising time. With
			// enabled points at 0.2, 0.5 and 0.9, time 0.5 still gives index 1, 0.51 gives 2 and
			// 0.91 gives -1.
			if (Data.MotionWarpPoints[Index].bEnabled && Data.MotionWarpPoints[Index].PointTime >= Time)
			{
				return Index;
			}
		}
		return -1;
	}

	// Where along the warp the mesh is at Fraction of the way to Point, in the frame of the warp's end.
	FVector LocalPosition(const UMotionWarpData& Data, int32 Point, float Fraction, float Time, FVector& OutEnd)
	{
		const TArray<FMotionWarpPoint>& Points = Data.MotionWarpPoints;
		// The segment starts at the point before in the array, enabled or not; the first one
		// starts at the origin.
		const FVector From = Point > 0 ? Points[Point - 1].PointTransform.GetTranslation() : FVector::ZeroVector;
		FVector Local = FMath::Lerp(From, Points[Point].PointTransform.GetTranslation(), Fraction);
		OutEnd = Points.Last().PointTransform.GetTranslation();
		float MinTime = 0.f;
		float MaxTime = 0.f;
		if (Data.ForwardCurve != nullptr)
		{
			Data.ForwardCurve->GetTimeRange(MinTime, MaxTime);
			// A curve replaces the blended value on its axis and is read at the warp's time, not
			// at Fraction. The end must then come from the same curve's last key, or the path
			// would not finish on the target. Y has no curve and stays with the points.
			Local.X = Data.ForwardCurve->GetFloatValue(Time);
			OutEnd.X = Data.ForwardCurve->GetFloatValue(MaxTime);
		}
		if (Data.UpCurve != nullptr)
		{
			Data.UpCurve->GetTimeRange(MinTime, MaxTime);
			Local.Z = Data.UpCurve->GetFloatValue(Time);
			OutEnd.Z = Data.UpCurve->GetFloatValue(MaxTime);
		}
		return Local;
	}

	// The turn of the segment that starts at a new point, held within the point's facing limit.
	void StartSegment(FRotator& SegmentStart, FRotator& SegmentEnd, const FRotator& RotationOffset, const FRotator& Rotation, const FMotionWarpPoint& Point, bool bFirst)
	{
		// SegmentEnd still holds the previous segment's end here, so it must be copied before it
		// is overwritten below. That keeps the turn continuous from point to point.
		SegmentStart = bFirst ? RotationOffset : SegmentEnd;
		const FRotator PointRotation = Point.PointTransform.Rotator();
		SegmentEnd = FRotator(Rotation.Pitch + PointRotation.Pitch, Rotation.Yaw + PointRotation.Yaw, Rotation.Roll + PointRotation.Roll);
		// Normalizing keeps the difference within half a turn: yaws of 350 and 10 differ by -20,
		// not 340.
		const float Difference = FRotator::NormalizeAxis(SegmentStart.Yaw - SegmentEnd.Yaw);
		if (Point.FacingMaxYawDifference > 0.f && FMath::Abs(Difference) > Point.FacingMaxYawDifference)
		{
			// With a start yaw of 100, a warp yaw of 0, no turn in the point and a limit of 30,
			// the difference is 100 and the segment ends at yaw 30. A limit of 0 turns this off.
			SegmentEnd.Yaw = Rotation.Yaw + FMath::Sign(Difference) * Point.FacingMaxYawDifference;
		}
	}

	// Component-wise, each axis the shorter way round.
	FRotator BlendRotation(const FRotator& From, const FRotator& To, float Fraction)
	{
		// From yaw 350 to 10 the delta becomes 20, so half way is 360, the same heading as 0.
		// Without normalizing, the mesh would swing back through 340 degrees.
		const FRotator Delta = (To - From).GetNormalized();
		return FRotator(From.Pitch + Delta.Pitch * Fraction, From.Yaw + Delta.Yaw * Fraction, From.Roll + Delta.Roll * Fraction);
	}
}

void APlayerCharacter::SetVaultMovementBlock(bool bBlocked)
{
	// Only the DisableMovement bit is changed; the other control flags are passed through as they
	// were.
	const uint8 Flags = static_cast<uint8>(ControlFlags);
	const uint8 Block = static_cast<uint8>(ECharacterControlFlags::DisableMovement);
	SetControlFlags(static_cast<ECharacterControlFlags>(bBlocked ? (Flags | Block) : (Flags & ~Block)));
}

void APlayerCharacter::CheckLedgeVault()
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement == nullptr || GetCapsuleComponent() == nullptr)
	{
		return;
	}
	const bool bFalling = Movement->IsFalling();
	const float RealizedVelZ = GetRealizedVelocity().Z;
	FVector Direction;
	// A dash vaults only in the air, and it goes by the dash's own direction, without the input
	// and speed limits that apply below.
	if (IsDashing())
	{
		if (!bFalling)
		{
			return;
		}
		Direction = DashAbilityComponent->GetDashRot().Vector();
	}
	else
	{
		FRotator Intention;
		const float VelZ = Movement->Velocity.Z;
		// Without a dash there must be a movement intention, and the vertical speed has to lie
		// within the tweakable window and not exceed the jump's own speed. From the ground a vault
		// also needs its tweakable switched on.
		if (!GetForwardIntention(Intention, 0.f) || VelZ < PlayerWideTweakables::VaultDetectZVelMin.Get() || VelZ > PlayerWideTweakables::VaultDetectZVelMax.Get()
			|| VelZ > GetJumpZVelocity() || RealizedVelZ > PlayerWideTweakables::VaultDetectMaxRealizedVelZ.Get()
			|| !(bFalling || PlayerWideTweakables::VaultGroundVaultingEnabled.Get()))
		{
			return;
		}
		Direction = Intention.Vector();
	}
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	// The lowest ledge is one unit above what walking steps up by itself, as a fraction of the
	// full capsule height. A step height of 45 and a half height of 90 give 46 / 180, about 0.26.
	const float MinFraction = (Movement->MaxStepHeight + 1.f) / (2.f * HalfHeight);
	const float MaxFraction = bFalling ? PlayerWideTweakables::VaultDetectHeightFallingMax.Get() : PlayerWideTweakables::VaultDetectHeightGroundedMax.Get();
	FLedgeSearchInputs Search;
	Search.Root = GetActorLocation();
	Search.Direction = Direction;
	Search.Radius = Capsule->GetScaledCapsuleRadius();
	Search.HalfHeight = HalfHeight;
	FLedgeSearchSettings& Settings = Search.Settings;
	Settings.SearchAngle = PlayerWideTweakables::VaultDetectSearchAngle.Get();
	Settings.Iterations = PlayerWideTweakables::VaultDetectSearchIterations.Get();
	Settings.TraceDistance = PlayerWideTweakables::VaultDetectTraceDistance.Get();
	Settings.MinHeightFraction = MinFraction;
	Settings.MaxHeightFraction = MaxFraction;
	Settings.TopAngleReject = PlayerWideTweakables::VaultDetectTopAngleReject.Get();
	Settings.MaxWallFaceAngle = PlayerWideTweakables::VaultDetectMaxWallFaceAngle.Get();
	Settings.MinSize = PlayerWideTweakables::VaultDetectMinSize.Get();
	Settings.MinWallNormalHeadingDelta = PlayerWideTweakables::VaultDetectMinWallNormalHeadingDelta.Get();
	// The search traces the wall channel with its default answers.
	Search.Channel = ECC_GameTraceChannel8;
	// Search must be filled in completely before this question, since it is what a remembered
	// failure is compared with. A known failure spares the traces below.
	if (LedgeSearch.KnowsItFails(*GetWorld(), Search))
	{
		return;
	}
	FVector Top;
	FVector Point;
	FVector WallNormal;
	// Only the yaw of the direction is used, so a dash that points up or down still searches
	// level. The limits are read back from Settings, so that RememberFailure records the same
	// values that were searched with.
	if (!UCorvainGeometryUtil::FindLedgeTop(this, FRotator(0.f, Direction.Rotation().Yaw, 0.f), Settings.SearchAngle, Settings.Iterations, Settings.TraceDistance, Settings.MinHeightFraction,
			Settings.MaxHeightFraction, true, true, Settings.TopAngleReject, Settings.MaxWallFaceAngle, Settings.MinSize, Settings.MinWallNormalHeadingDelta, Top, Point,
			WallNormal))
	{
		LedgeSearch.RememberFailure(*GetWorld(), Search, this);
		return;
	}
	LedgeSearch.Forget();
	const FVector Root = GetActorLocation();
	// Top is where the capsule's centre will be, so this difference is the real climb. What the
	// movement component can step onto is left to it.
	if (Top.Z - Root.Z <= Movement->MaxStepHeight)
	{
		return;
	}
	// The character faces into the wall, against its normal: a normal of (-1, 0, 0) gives yaw 0.
	const float RotationYaw = (-WallNormal).Rotation().Yaw;
	FVector Start = Root;
	const float IntoFuture = PlayerWideTweakables::VaultWarpStartPointIntoFuture.Get();
	if (IntoFuture > 0.f)
	{
		// Never below the floor under the character.
		const float Shift = IntoFuture * RealizedVelZ;
		// A downward shift stops 5 units above the floor. With a shift of -30 and a floor distance
		// of 12, the larger of -30 and -7 is taken, so the start drops by 7.
		Start.Z += Shift < 0.f ? FMath::Max(Shift, 5.f - Movement->CurrentFloor.FloorDist) : Shift;
	}
	// This is the ledge's height above the character's feet, as the mesh origin lies below the
	// capsule's centre. A ledge at 200, a mesh offset of -90 and a start at 100 give 190.
	const float AnimationHeight = Point.Z - MeshInitialTransform.GetLocation().Z - Start.Z;
	// The vault starts here before any remote call, so the player does not wait for the server.
	// MulticastStartLedgeVault_Implementation skips the controlling machine for that reason.
	StartLedgeVault(Start, Top, RotationYaw, AnimationHeight, RealizedVelZ, !bFalling);
	if (HasAuthority())
	{
		MulticastStartLedgeVault(Start, Top, RotationYaw, AnimationHeight, RealizedVelZ, !bFalling);
	}
	else
	{
		ServerStartLedgeVault(Start, Top, RotationYaw, AnimationHeight, RealizedVelZ, !bFalling);
	}
}

void APlayerCharacter::StartLedgeVault(FVector StartLocation, FVector TargetLocation, float RotationYaw, float AnimationHeight, float RealizedVelZ, bool bGroundVault)
{
	VaultStartLocation = StartLocation;
	VaultTargetLocation = TargetLocation;
	VaultRotationYaw = RotationYaw;
	VaultAnimationHeight = AnimationHeight;
	VaultRealizedVelZ = RealizedVelZ;
	this->bGroundVault = bGroundVault;
	VaultMotionWarpData = ChooseWarp(*this, AnimationHeight, RealizedVelZ);
	CancelJump();
	if (IsDashing())
	{
		DashAbilityComponent->RequestFinish(false, false, false);
	}
	// An offset left from an earlier movement has to go before the mesh is placed for this vault.
	ResetMeshOffset();
	// This must be set before StartMotionWarp, whose first update can already end the warp;
	// StopLedgeVault does nothing while the flag is false.
	bIsVaulting = true;
	VaultElapsed = 0.f;
	if (IsLocallyControlled())
	{
		UE_LOG(LogPlayerVault, Log, TEXT("Player vaulted %d (%s)"), FMath::RoundToInt(AnimationHeight), WarpName(*this, VaultMotionWarpData));
	}
	if (VaultMotionWarpData == nullptr)
	{
		VaultDuration = OffsetVaultDuration;
		if (GetCharacterMovement() != nullptr)
		{
			GetCharacterMovement()->StopMovementImmediately();
		}
		SetVaultMovementBlock(true);
		// The offset from target back to start cancels the capsule's jump on the next line, so the
		// mesh seems to stay where it was. A start at height 100 and a target at 250 give -150.
		SetRelativeMeshOffset(StartLocation - TargetLocation, false, OffsetVaultMeshSpeed, false, true);
		SetActorLocation(TargetLocation, false, nullptr, ETeleportType::TeleportPhysics);
		return;
	}
	const FRotator Facing(0.f, RotationYaw, 0.f);
	VaultDuration = StartMotionWarp(VaultMotionWarpData, StartLocation, TargetLocation, Facing, Facing);
}

void APlayerCharacter::UpdateLedgeVault(float DeltaSeconds)
{
	if (!bIsVaulting)
	{
		return;
	}
	VaultElapsed += DeltaSeconds;
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	// Any mode but walking or falling ends the vault early, with or without a warp. Without a
	// movement component, only the timer counts.
	const bool bMoving = Movement == nullptr || Movement->MovementMode == MOVE_Walking || Movement->MovementMode == MOVE_Falling;
	// The timer applies only to the offset vault. A warp ends in UpdateMotionWarp, which reaches
	// StopLedgeVault through StopMotionWarp.
	if (!bMoving || (VaultMotionWarpData == nullptr && VaultElapsed >= VaultDuration))
	{
		StopLedgeVault();
	}
}

void APlayerCharacter::StopLedgeVault()
{
	if (!bIsVaulting)
	{
		return;
	}
	// Cleared first, so that a call that comes back here through StopMotionWarp returns at once.
	bIsVaulting = false;
	// Only the offset vault set the block, so only it lifts it. This has to be read before the
	// pointer is cleared below.
	if (VaultMotionWarpData == nullptr)
	{
		SetVaultMovementBlock(false);
	}
	UMotionWarpData* Warp = VaultMotionWarpData;
	VaultMotionWarpData = nullptr;
	// The warp is stopped only if it is still the current one; another warp may have taken its
	// place since.
	if (Warp != nullptr && CurrentMotionWarpData == Warp)
	{
		StopMotionWarp();
	}
}

// ---- Remote calls

namespace
{
	// How far the host's copy may be from where the client vaulted: the moves it has not had yet.
	constexpr float VaultLagSlack = 150.f;
}

// Returns null when the vault is accepted, otherwise the reason for the log. It runs on the
// server's copy of the character, which may lag behind the client, hence the slack in the
// distances.
const TCHAR* APlayerCharacter::RefuseLedgeVault(const FVector& Start, const FVector& Target, float RotationYaw, float AnimationHeight, float RealizedVelZ) const
{
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	const UWorld* World = GetWorld();
	// This test has to come first: comparisons with NaN are false, so such a value would slip
	// through every limit below.
	if (Start.ContainsNaN() || Target.ContainsNaN() || !FMath::IsFinite(RotationYaw) || !FMath::IsFinite(AnimationHeight) || !FMath::IsFinite(RealizedVelZ)
		|| Capsule == nullptr || World == nullptr)
	{
		return TEXT("a value is no number");
	}
	if (!GetHealthComponent()->IsAlive())
	{
		return TEXT("the character is dead");
	}
	const float Radius = Capsule->GetScaledCapsuleRadius();
	const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	const FVector Here = GetActorLocation();
	// With a radius of 35 and a trace distance of 50 the reach is 123. The target may lie that far
	// from the sent start, and 273 from the server's copy, which adds the 150 of slack.
	const float Reach = 2.f * Radius + PlayerWideTweakables::VaultDetectTraceDistance.Get() + 3.f;
	if (FVector::Dist(Start, Here) > VaultLagSlack || FVector::Dist2D(Start, Target) > Reach || FVector::Dist2D(Target, Here) > Reach + VaultLagSlack)
	{
		return TEXT("the ledge is out of the character's reach");
	}
	const float Climb = Target.Z - Start.Z;
	// The climb must go up, and by no more than the full capsule height plus one unit: 181 for a
	// half height of 90.
	if (Climb <= 0.f || Climb > 2.f * HalfHeight + 1.f || AnimationHeight < 0.f || AnimationHeight > 2.f * HalfHeight + 1.f)
	{
		return TEXT("no vault climbs that high");
	}
	FCollisionQueryParams Params(TEXT("LedgeVaultCheck"), false, this);
	const FCollisionResponseParams Responses(Capsule->GetCollisionResponseToChannels());
	const ECollisionChannel Channel = Capsule->GetCollisionObjectType();
	FHitResult Ground;
	// The capsule is shrunk by half a unit so that merely touching the floor or wall is no
	// overlap. The line then needs ground no deeper than 5 units under the feet. Both use the
	// capsule's own channel and responses, so what blocks its movement counts here.
	if (World->OverlapBlockingTestByChannel(Target, FQuat::Identity, Channel, FCollisionShape::MakeCapsule(Radius - 0.5f, HalfHeight - 0.5f), Params, Responses)
		|| !World->LineTraceSingleByChannel(Ground, Target, Target - FVector(0.f, 0.f, HalfHeight + 5.f), Channel, Params, Responses))
	{
		return TEXT("the capsule does not stand there");
	}
	return nullptr;
}

bool APlayerCharacter::ServerStartLedgeVault_Validate(FVector StartLocation, FVector TargetLocation, float RotationYaw, float AnimationHeight, float RealizedVelZ, bool bGroundVault)
{
	// Returning false would make the engine disconnect the client. A bad vault is refused in the
	// implementation instead, which logs it and carries on.
	return true;
}

void APlayerCharacter::ServerStartLedgeVault_Implementation(FVector StartLocation, FVector TargetLocation, float RotationYaw, float AnimationHeight, float RealizedVelZ,
	bool bGroundVault)
{
	const TCHAR* Reason = RefuseLedgeVault(StartLocation, TargetLocation, RotationYaw, AnimationHeight, RealizedVelZ);
	if (Reason != nullptr)
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::LedgeVault, TEXT("a ledge vault"), Reason);
		return;
	}
	// The server's own copy vaults through this multicast too, so StartLedgeVault is not called
	// here directly.
	MulticastStartLedgeVault(StartLocation, TargetLocation, RotationYaw, AnimationHeight, RealizedVelZ, bGroundVault);
}

bool APlayerCharacter::MulticastStartLedgeVault_Validate(FVector StartLocation, FVector TargetLocation, float RotationYaw, float AnimationHeight, float RealizedVelZ,
	bool bGroundVault)
{
	return true;
}

void APlayerCharacter::MulticastStartLedgeVault_Implementation(FVector StartLocation, FVector TargetLocation, float RotationYaw, float AnimationHeight, float RealizedVelZ,
	bool bGroundVault)
{
	// The machine that controls the character vaulted when it found the ledge.
	if (!IsLocallyControlled())
	{
		StartLedgeVault(StartLocation, TargetLocation, RotationYaw, AnimationHeight, RealizedVelZ, bGroundVault);
	}
}

// ---- Motion warp

namespace
{
	// The warp's montage comes in almost at once, and an early end by input leaves over a quarter second.
	constexpr float WarpMontageBlendIn = 0.01f;
	constexpr float WarpMontageBlendOut = 0.25f;
}

float APlayerCharacter::PlayWarpMontage(UPlayerAnimInstance& Anim, const UMotionWarpData& Data)
{
	const FAlphaBlendArgs BlendIn(WarpMontageBlendIn);
	// The montage's length is asked for because StartMotionWarp works out the warp's times from
	// it; a result of zero or less counts as no montage there.
	return Anim.PlayMontageWithGameplayEffects_Internal(Data.AnimMontage, Data.AnimMontagePlayRate, Data.AnimMontageStartTime, EMontagePlayReturnType::MontageLength, true,
		false, TEXT("AllowBlendOut"), EThresholdType::AboveOrEqual, 0.f, WarpMontageBlendOut, false, false, false, TEXT("RemoveEffects"), &BlendIn);
}

float APlayerCharacter::StartMotionWarp(UMotionWarpData* Data, const FVector& Start, const FVector& Target, const FRotator& RotationOffset, const FRotator& Rotation)
{
	if (Data == nullptr || Data->MotionWarpPoints.Num() == 0)
	{
		return 0.f;
	}
	CurrentMotionWarpData = Data;
	WarpStartLocation = Start;
	WarpTargetLocation = Target;
	WarpRotationOffset = RotationOffset;
	WarpRotation = Rotation;
	WarpSegmentStartRotation = FRotator::ZeroRotator;
	WarpSegmentEndRotation = FRotator::ZeroRotator;
	// The index -1 makes the first update see point 0 as new, which pushes its effects and sets up
	// the first turn.
	WarpPointIndex = -1;
	WarpPreviousPointIndex = -1;
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	// The capsule must move before the mesh is placed, because the attached mesh is carried along
	// with it and would otherwise leave the start.
	SetActorLocation(Target, false, nullptr, ETeleportType::TeleportPhysics);
	if (CharacterMesh != nullptr)
	{
		CharacterMesh->SetWorldLocation(Start + MeshInitialTransform.GetLocation(), false, nullptr, ETeleportType::TeleportPhysics);
	}
	if (Data->bRotateActorToEndRot)
	{
		SetActorRotation(Rotation, ETeleportType::TeleportPhysics);
		if (CharacterMesh != nullptr)
		{
			CharacterMesh->SetWorldRotation(MeshInitialTransform.Rotator() + RotationOffset, false, nullptr, ETeleportType::TeleportPhysics);
		}
	}
	float Length = 0.f;
	if (Data->AnimMontage != nullptr && PlayerAnimInstance != nullptr)
	{
		Length = PlayWarpMontage(*PlayerAnimInstance, *Data);
	}
	if (Length > 0.f)
	{
		WarpEndTime = Length - Data->AnimMontageStartTime;
		WarpTime = Data->AnimMontageStartTime;
	}
	else
	{
		// Without a montage the points alone set the pace: the clock starts at 0 and the last
		// point's time is the end.
		WarpEndTime = Data->MotionWarpPoints.Last().PointTime;
		WarpTime = 0.f;
	}
	// A zero step places the mesh in this same frame, so it is not seen at a wrong spot; the end
	// test below needs a step above zero.
	UpdateMotionWarp(0.f);
	bMotionWarpActive = true;
	return WarpEndTime;
}

void APlayerCharacter::UpdateMotionWarp(float DeltaSeconds)
{
	const UMotionWarpData* Data = CurrentMotionWarpData;
	if (Data == nullptr)
	{
		return;
	}
	const bool bMontageTiming = Data->bUseMontageTiming && Data->AnimMontage != nullptr;
	if (bMontageTiming)
	{
		// On the montage's clock the warp lasts only as long as the montage plays, so an
		// interrupted montage ends it too.
		if (PlayerAnimInstance == nullptr || !PlayerAnimInstance->Montage_IsPlaying(Data->AnimMontage))
		{
			StopMotionWarp();
			return;
		}
		WarpTime = PlayerAnimInstance->Montage_GetPosition(Data->AnimMontage);
	}
	else
	{
		WarpTime += DeltaSeconds;
		if (DeltaSeconds > 0.f && WarpTime >= WarpEndTime)
		{
			StopMotionWarp();
			return;
		}
	}
	const int32 Point = CurrentPoint(*Data, WarpTime);
	const bool bPointChanged = Point != WarpPointIndex;
	if (bPointChanged)
	{
		// The old point's effects are popped before the handle is overwritten, so at most one
		// point's effects are active. Past the last point nothing new is pushed.
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(WarpPointEffects);
		if (Point >= 0 && Data->MotionWarpPoints[Point].GameplayEffects.Num() > 0)
		{
			WarpPointEffects = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(this, Data->MotionWarpPoints[Point].GameplayEffects, EGameplayEffectStackType::DefaultStack);
		}
	}
	WarpPreviousPointIndex = Point - 1;
	// With no point left, the mesh keeps its place relative to the capsule until the warp ends.
	if (Point < 0)
	{
		WarpPointIndex = Point;
		return;
	}
	const float FromTime = Point > 0 ? Data->MotionWarpPoints[Point - 1].PointTime : (bMontageTiming ? Data->AnimMontageStartTime : 0.f);
	const float Span = Data->MotionWarpPoints[Point].PointTime - FromTime;
	// With points at 0.2 and 0.6 and time 0.5, the fraction is 0.3 / 0.4 = 0.75. Two points at the
	// same time would divide by zero, so they count as reached.
	const float Fraction = Span > UE_SMALL_NUMBER ? FMath::Clamp((WarpTime - FromTime) / Span, 0.f, 1.f) : 1.f;
	FVector End;
	const FVector Local = LocalPosition(*Data, Point, Fraction, WarpTime, End);
	// The path is laid backwards from the target: at its end Local equals End and the mesh is
	// exactly there, whatever distance the data was made for. With End (100, 0, 150), Local (40,
	// 0, 120) and yaw 0 it is at the target plus (-60, 0, -30).
	FVector Position = WarpTargetLocation + WarpRotation.RotateVector(Local - End);
	if (Point == 0)
	{
		// The mesh leaves its start gradually.
		Position = WarpStartLocation + (Position - WarpStartLocation) * Fraction;
	}
	// Once per point only, because StartSegment moves the old end into the start; doing it every
	// frame would lose the segment's start.
	if (bPointChanged)
	{
		StartSegment(WarpSegmentStartRotation, WarpSegmentEndRotation, WarpRotationOffset, WarpRotation,
			Data->MotionWarpPoints[Point], Point == 0);
	}
	WarpPointIndex = Point;
	const FRotator Turn = BlendRotation(WarpSegmentStartRotation, WarpSegmentEndRotation, Fraction);
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		const FRotator Initial = MeshInitialTransform.Rotator();
		// The actor's turn away from the warp's rotation, and below its distance from the target,
		// are added so that the mesh follows a capsule that moves or turns during the warp.
		const FRotator ActorTurn = GetActorRotation() - WarpRotation;
		CharacterMesh->SetWorldLocationAndRotation(Position + MeshInitialTransform.GetLocation() + (GetActorLocation() - WarpTargetLocation),
			FRotator(Initial.Pitch + Turn.Pitch + ActorTurn.Pitch, Initial.Yaw + Turn.Yaw + ActorTurn.Yaw, Initial.Roll + Turn.Roll + ActorTurn.Roll), false, nullptr,
			ETeleportType::TeleportPhysics);
	}
}

void APlayerCharacter::StopMotionWarp()
{
	if (!bMotionWarpActive && CurrentMotionWarpData == nullptr)
	{
		return;
	}
	bMotionWarpActive = false;
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(WarpPointEffects);
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		// Whatever point the warp had reached, the mesh returns to its rest place on the capsule.
		CharacterMesh->SetRelativeTransform(MeshInitialTransform, false, nullptr, ETeleportType::TeleportPhysics);
	}
	const UMotionWarpData* Warp = CurrentMotionWarpData;
	// Cleared before StopLedgeVault, whose own test then fails and does not call back here. When
	// StopLedgeVault was the caller, VaultMotionWarpData is already null and the branch below is
	// skipped.
	CurrentMotionWarpData = nullptr;
	if (Warp != nullptr && Warp == VaultMotionWarpData)
	{
		StopLedgeVault();
	}
}
