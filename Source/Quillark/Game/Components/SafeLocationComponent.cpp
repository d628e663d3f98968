/*
 * Runs a two-step check on where the player stands: one tick records a candidate and sends traces
 * down around it, and the next tick reads them and either stores the candidate or drops it. The
 * candidate fields, the trace handles and CandidateRoomIndex carry the state between the steps, so
 * verification has to come before the next proposal overwrites them. Stored places, whether proven
 * here or set from outside, go through StoreSafeLocation, which also moves the streaming focus.
 * Clients do none of this probing; they take the place from replication and share the read-side
 * functions.
 */
#include "Game/Components/SafeLocationComponent.h"

#include "Components/CapsuleComponent.h"
#include "CorvainGameplayTags.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/RuntimePlayerRoomKillZ.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Net/UnrealNetwork.h"
#include "ZRNTweakable.h"

namespace SafeLocationNames
{
	const FName SafeRespawnTag(TEXT("SafeRespawnPositition"));
	const FName DangerousRespawnTag(TEXT("DangerousRespawnPositition"));
	const FName FocusName(TEXT("SafeLocationStreamingFocus"));
}

namespace SafeLocationTweakables
{
	TZRNTweakable<float> SafeDistanceToBeam(TEXT("corvain__player__safe_location__safe_distance_to_beam"), 70.f, true, 0.0f, 300.0f);
	// Kept with the safe-location tuning; the component's own SafeGroundRadius is what probes.
	TZRNTweakable<float> MinSafeGroundRadius(TEXT("corvain__player__min_safe_ground_radius"), 25.f, true, 0.0f, 50.0f);
}

namespace
{
	// The project's eighth game trace channel: ground and sight traces of the room-side parts.
	constexpr ECollisionChannel GroundProbeChannel = ECC_GameTraceChannel8;
	const FVector FocusDimensions(550.f, 550.f, 700.f);

	// The tag counts on either the component or its owning actor. Base must not be null;
	// IsUnsafeBase checks that first.
	bool CarriesTag(const UPrimitiveComponent* Base, FName Tag)
	{
		const AActor* BaseOwner = Base->GetOwner();
		return Base->ComponentHasTag(Tag) || (BaseOwner != nullptr && BaseOwner->ActorHasTag(Tag));
	}
}

USafeLocationComponent::USafeLocationComponent()
{
	SetIsReplicatedByDefault(true);
	bAutoActivate = true;
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

void USafeLocationComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(USafeLocationComponent, SafeLocation);
	DOREPLIFETIME(USafeLocationComponent, SafeRotation);
}

bool USafeLocationComponent::IsWorldAliveWithAuthority() const
{
	const UWorld* World = GetWorld();
	return IsValid(World) && IsValid(OwnerPlayerCharacter) && OwnerPlayerCharacter->HasAuthority();
}

UCharacterMovementComponent* USafeLocationComponent::FindMovement()
{
	// The cached pointer is looked up again once it is no longer valid, so callers need only
	// handle a null result.
	if (!IsValid(CharacterMovementComp) && IsValid(OwnerPlayerCharacter))
	{
		CharacterMovementComp = OwnerPlayerCharacter->GetCharacterMovement();
	}
	return IsValid(CharacterMovementComp) ? CharacterMovementComp : nullptr;
}

void USafeLocationComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	OwnerPlayerCharacter = Cast<APlayerCharacter>(Owner);
	if (Owner != nullptr && Owner->GetLocalRole() != ROLE_Authority)
	{
		// A client stops here, so its stored place comes from replication and not from its own
		// probes.
		Deactivate();
		return;
	}
	if (!IsWorldAliveWithAuthority())
	{
		return;
	}
	FindMovement();
	// The starting place serves as the first safe location, so a return works before any candidate
	// has passed. CandidateRoomIndex is still -1 here, so the call below marks the location as
	// held without creating a streaming focus.
	SafeLocation = OwnerPlayerCharacter->GetActorLocation();
	HandleStreamingFocus();
	SafeRotation = OwnerPlayerCharacter->GetActorRotation();
	IssueGroundProbes();
	URuntimePlayerRoomKillZ* KillPlane = OwnerPlayerCharacter->FindComponentByClass<URuntimePlayerRoomKillZ>();
	if (ensureMsgf(KillPlane != nullptr, TEXT("The player %s has no room kill plane, which its constructor makes"), *OwnerPlayerCharacter->GetName()))
	{
		// The kill plane then ticks first, and the checks here see its result for the same frame.
		AddTickPrerequisiteComponent(KillPlane);
	}
	PlayerFellComponent = OwnerPlayerCharacter->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
}

void USafeLocationComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsWorldAliveWithAuthority())
	{
		return;
	}
	// Verification comes first because proposing resets the handles and overwrites the candidate
	// and its room index.
	VerifyPendingCandidate();
	ProposeCandidate();
}

void USafeLocationComponent::VerifyPendingCandidate()
{
	// Without this exit an empty list would pass ArePendingProbesSafe, whose loop finds nothing to
	// reject, and a candidate with no probes would be stored.
	if (PendingGroundTraces.Num() == 0)
	{
		return;
	}
	if (ArePendingProbesSafe())
	{
		StoreSafeLocation(CandidateLocation, CandidateRotation);
	}
	// The handles go whatever the outcome: a candidate gets one reading and is never retried.
	PendingGroundTraces.Reset();
}

// Every probe must have its result of the last frame (an older or unknown handle answers nothing),
// with a blocking hit on a live actor not marked dangerous.
bool USafeLocationComponent::ArePendingProbesSafe() const
{
	UWorld* World = GetWorld();
	for (const FTraceHandle& Handle : PendingGroundTraces)
	{
		FTraceDatum Datum;
		if (!World->QueryTraceData(Handle, Datum))
		{
			return false;
		}
		const FHitResult* Hit = Datum.OutHits.FindByPredicate([](const FHitResult& Candidate) { return Candidate.bBlockingHit; });
		const AActor* HitActor = Hit != nullptr ? Hit->GetActor() : nullptr;
		if (!IsValid(HitActor) || HitActor->ActorHasTag(SafeLocationNames::DangerousRespawnTag))
		{
			return false;
		}
	}
	return true;
}

void USafeLocationComponent::ProposeCandidate()
{
	if (IsCandidateRefused())
	{
		bCandidatePending = false;
		return;
	}
	bool bAccepted = true;
	// Outside a biome map the index stays -1 and the candidate is still probed, but storing it
	// leaves the streaming focus alone. Within a map a negative index means no room, and no probes
	// are sent.
	CandidateRoomIndex = -1;
	if (UBiomeManager::GetCurrentBiomeMap(this) != nullptr)
	{
		CandidateRoomIndex = OwnerPlayerCharacter->GetCurrentRoomIndex();
		bAccepted = CandidateRoomIndex >= 0;
	}
	bCandidatePending = true;
	if (bAccepted)
	{
		IssueGroundProbes();
	}
}

bool USafeLocationComponent::IsCandidateRefused()
{
	APlayerCharacter* Player = OwnerPlayerCharacter;
	const UHealthComponent* Health = IsValid(Player) ? Player->GetHealthComponent() : nullptr;
	if (!IsValid(Player) || Player->IsInCinematicMode() || (Health != nullptr && !Health->IsAlive()))
	{
		return true;
	}
	const UCharacterMovementComponent* Movement = FindMovement();
	if (Movement == nullptr || !Movement->IsMovingOnGround())
	{
		return true;
	}
	// A sandstorm refuses the place outright, while a hazard refuses it only when the player lacks
	// the resistance suit tag.
	if (Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Status_SafeLocationOff) || Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Env_Sandstorm)
		|| (Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Env_Hazard) && !Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_EnvResistanceSuit)))
	{
		return true;
	}
	if (IsValid(PlayerFellComponent) && !PlayerFellComponent->IsIdle())
	{
		return true;
	}
	return IsTooCloseToDamagingBeam() || IsUnsafeBase();
}

// The gap is what lies between the beam's edge and the capsule's surface.
bool USafeLocationComponent::IsTooCloseToDamagingBeam() const
{
	const ABeamManager* Beams = ABeamManager::Get(this);
	const UCapsuleComponent* Capsule = OwnerPlayerCharacter->GetCapsuleComponent();
	// With no beam manager or capsule there is nothing to measure, which counts as not too close
	// and leaves the decision to the other tests.
	if (!IsValid(Beams) || !IsValid(Capsule))
	{
		return false;
	}
	FVector BeamPoint;
	FVector CapsulePoint;
	float BeamRadius = 0.f;
	if (!Beams->GetClosestDamagingBeamPointToCapsule(BeamPoint, CapsulePoint, BeamRadius, Capsule, static_cast<uint8>(EDamageTarget::Player)))
	{
		return false;
	}
	// With the points 150 apart, a beam radius of 20 and a capsule radius of 40, the gap is 90 and
	// passes the default limit of 70; at 125 apart it is 65 and the place is refused.
	const float Gap = FVector::Dist(BeamPoint, CapsulePoint) - BeamRadius - Capsule->GetScaledCapsuleRadius();
	return Gap < SafeLocationTweakables::SafeDistanceToBeam.Get();
}

bool USafeLocationComponent::IsUnsafeBase() const
{
	const UPrimitiveComponent* Base = OwnerPlayerCharacter->GetMovementBase();
	if (!IsValid(Base))
	{
		return true;
	}
	// A base that can move may be elsewhere when the player returns, so it needs the safe tag. The
	// dangerous tag is tested afterwards and wins: a moving platform carrying both tags is still
	// refused.
	if (MovementBaseUtility::IsDynamicBase(Base) && !CarriesTag(Base, SafeLocationNames::SafeRespawnTag))
	{
		return true;
	}
	return CarriesTag(Base, SafeLocationNames::DangerousRespawnTag);
}

void USafeLocationComponent::IssueGroundProbes()
{
	PendingGroundTraces.Reset();
	CandidateLocation = OwnerPlayerCharacter->GetActorLocation();
	// Only yaw is kept, so a restored player stands upright.
	CandidateRotation = FRotator(0.f, OwnerPlayerCharacter->GetActorRotation().Yaw, 0.f);
	const UCapsuleComponent* Capsule = OwnerPlayerCharacter->GetCapsuleComponent();
	UWorld* World = GetWorld();
	if (!IsValid(Capsule) || World == nullptr)
	{
		return;
	}
	const FVector Center = Capsule->GetComponentLocation();
	const float Radius = SafeGroundRadius;
	// The trace starts at the capsule's centre height, so the half height is added to reach past
	// its feet. A half height of 90 at scale 1 gives 90 + 53 = 143, which ends 53 below the
	// capsule's bottom.
	const float Reach = Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z + SafeGroundTraceDistanceBelowPlayer;
	// The four offsets follow the world axes and do not turn with the player. All four must find
	// ground, so a place at a ledge fails when one side hangs over the drop.
	const FVector Offsets[] = {FVector(Radius, 0.f, 0.f), FVector(-Radius, 0.f, 0.f), FVector(0.f, Radius, 0.f), FVector(0.f, -Radius, 0.f)};
	for (const FVector& Offset : Offsets)
	{
		const FVector Start = Center + Offset;
		const FVector End(Start.X, Start.Y, Center.Z - Reach);
		// An asynchronous trace has its result in the next frame, which is why the candidate waits
		// a tick before it is judged.
		PendingGroundTraces.Add(World->AsyncLineTraceByChannel(EAsyncTraceType::Single, Start, End, GroundProbeChannel));
	}
}

void USafeLocationComponent::SetSafeLocationAndRotation(const FVector& NewSafeLocation, const FRotator& NewSafeRotation)
{
	StoreSafeLocation(NewSafeLocation, NewSafeRotation);
	// Otherwise the next tick could verify the older candidate and overwrite the place just set.
	PendingGroundTraces.Reset();
}

void USafeLocationComponent::SetSafeLocationAndRotationWithoutAuthority(const FVector& NewSafeLocation, const FRotator& NewSafeRotation)
{
	SetSafeLocationAndRotation(NewSafeLocation, NewSafeRotation);
}

void USafeLocationComponent::StoreSafeLocation(const FVector& NewSafeLocation, const FRotator& NewSafeRotation)
{
	// The location must be written before the focus is handled, because HandleStreamingFocus reads
	// SafeLocation and not a parameter.
	SafeLocation = NewSafeLocation;
	HandleStreamingFocus();
	SafeRotation = NewSafeRotation;
}

void USafeLocationComponent::OnRep_SafeLocation()
{
	// A peer's value is used only when it is a real place: a non-finite one would put the player
	// nowhere when it is restored.
	if (SafeLocation.ContainsNaN() || SafeRotation.ContainsNaN())
	{
		SafeLocation = FVector::ZeroVector;
		SafeRotation = FRotator::ZeroRotator;
		// With the flag cleared, ReturnToSafeLocation does nothing and GetTeleportSafeLocation
		// falls back to the owner's own place.
		bHasSafeLocation = false;
		return;
	}
	if (!SafeLocation.IsZero())
	{
		HandleStreamingFocus();
	}
}

// The focus box is placed when it registers and moved with every later store, so it stays at
// the safe location rather than at the player.
void USafeLocationComponent::HandleStreamingFocus()
{
	// Set ahead of the early exit below, since a place counts as held whether or not a focus
	// follows it.
	bHasSafeLocation = true;
	if (!bHandleStreamingFocus || CandidateRoomIndex == -1)
	{
		return;
	}
	if (!IsValid(StreamingFocus))
	{
		StreamingFocus = NewObject<ULevelGenStreamingFocus>(GetOwner(), SafeLocationNames::FocusName, RF_Transient);
		StreamingFocus->RegisterComponent();
	}
	StreamingFocus->SetPositionDimensionsOverride(SafeLocation, FocusDimensions);
	// A focus not yet in the streamer is added; one already there has its grid object moved
	// through its level generator.
	if (!StreamingFocus->IsAddedToStreamer())
	{
		StreamingFocus->AddToStreamer();
	}
	else if (IsValid(StreamingFocus->ThisLevelGen))
	{
		StreamingFocus->ThisLevelGen->UpdateStreamingFocusObject(StreamingFocus->GetGridObject(), SafeLocation, FocusDimensions);
	}
	StreamingFocus->SetActive(true);
}

void USafeLocationComponent::Activate(bool bReset)
{
	Super::Activate(bReset);
	SetStreamingFocusActive(true);
}

void USafeLocationComponent::Deactivate()
{
	Super::Deactivate();
	SetStreamingFocusActive(false);
}

void USafeLocationComponent::SetStreamingFocusActive(bool bActive)
{
	// Only an existing focus is switched. Creating one is left to HandleStreamingFocus, so
	// activation before the first store has no effect here.
	if (bHandleStreamingFocus && IsValid(StreamingFocus) && !StreamingFocus->IsBeingDestroyed())
	{
		StreamingFocus->SetActive(bActive);
	}
}

FVector USafeLocationComponent::GetTeleportSafeLocation() const
{
	if (!bHasSafeLocation)
	{
		const AActor* Owner = GetOwner();
		const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
	const APlayerCharacter* Player = OwnerPlayerCharacter;
	const UCapsuleComponent* Capsule = IsValid(Player) && !Player->IsActorBeingDestroyed() ? Player->GetCapsuleComponent() : nullptr;
	if (Capsule == nullptr)
	{
		return SafeLocation;
	}
	const FVector Scale = Capsule->GetComponentTransform().GetScale3D();
	// One full capsule width plus one unit, using the smaller horizontal scale: a radius of 40 at
	// scale 1 gives 81.
	const float Clearance = 2.f * Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y) + 1.f;
	const USceneComponent* Root = Player->GetRootComponent();
	const FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const float Dx = static_cast<float>(SafeLocation.X - Location.X);
	const float Dy = static_cast<float>(SafeLocation.Y - Location.Y);
	const float Distance = FMath::Sqrt(Dx * Dx + Dy * Dy);
	// Guards the division below against a safe location straight above or below the player, where
	// there is no horizontal direction to push along.
	if (Distance > 1e-8f)
	{
		// With a clearance of 81, the player at (0, 0, 100) and the safe location at (30, 40, 90),
		// the distance is 50, so the result is (48.6, 64.8, 100). Beyond the clearance the safe
		// location is returned unchanged, with its own height.
		return Distance > Clearance ? SafeLocation : FVector(Location.X + Dx / Distance * Clearance, Location.Y + Dy / Distance * Clearance, Location.Z);
	}
	const FRotator Yaw(0.f, Player->GetActorRotation().Yaw, 0.f);
	return Location + Yaw.RotateVector(FVector(-Clearance, 0.f, 0.f));
}

void USafeLocationComponent::ReturnToSafeLocation()
{
	AActor* Owner = GetOwner();
	if (!bHasSafeLocation || !IsValid(Owner))
	{
		return;
	}
	// The move does not sweep, so geometry between the two places cannot stop the player short.
	Owner->SetActorLocationAndRotation(SafeLocation, GetSafeRotation(), false, nullptr, ETeleportType::TeleportPhysics);
}
