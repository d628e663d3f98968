// The character's pings for the partner: the button, the trace that picks an actor or a spot, the
// calls through the host to every machine, and the short history of the player's own pings.
#include "Game/Player/PlayerCharacter.h"

#include "CorvainMultiplayerStatics.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/PingableComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/PingActorAdornmentWidget.h"

namespace
{
	// How near the crosshair a ping's marker must lie to be taken back, in widths of the screen.
	constexpr float PingMarkerTolerance = 0.02f;
	// The host takes at most this many ping calls of a client a second: a player pings once per
	// cooldown, with a take-back or a teleport pad's ping in between.
	constexpr int32 HostPingCallsPerSecond = 5;
	// A pinged spot or actor lies within the trace's length of the player, give or take its camera.
	constexpr float PingReachSlack = 2000.f;

	// Accepts null and destroyed actors and answers null for them, so history entries and actors
	// that arrive over the network can be passed in without a check first.
	UPingableComponent* FindPingable(const AActor* Actor)
	{
		return IsValid(Actor) ? Actor->FindComponentByClass<UPingableComponent>() : nullptr;
	}

	bool HasPingAdornment(const UPingableComponent& Pingable)
	{
		return Pingable.Adornment.Get() != nullptr && Pingable.Adornment.Get()->IsChildOf(UPingActorAdornmentWidget::StaticClass());
	}
}

// ---- The button

void APlayerCharacter::PingPressed()
{
	// The bypass variable stands in for the whole condition, so with it a press counts outside
	// multiplayer too. The cooldown blocks a press either way.
	const bool bMultiplayerPings = UCorvainMultiplayerStatics::IsMultiplayer(this) && PlayerConsoleVariables::CVarPingEnabled.GetValueOnGameThread() != 0;
	if (bPingOnCooldown || !(PlayerConsoleVariables::CVarPingBypass.GetValueOnGameThread() || bMultiplayerPings))
	{
		return;
	}
	// Ties the release to an accepted press: PingReleased does nothing while this is unset, so a
	// press refused here cannot become a ping when the button comes up.
	bPingHeld = true;
	PingHoldTime = 0.f;
}

void APlayerCharacter::PingReleased()
{
	if (bPingOnCooldown || PlayerConsoleVariables::CVarPingEnabled.GetValueOnGameThread() == 0 || !bPingHeld)
	{
		return;
	}
	// Cleared before the interaction check, so the press is used up whether it ends in a ping or
	// in an interaction.
	bPingHeld = false;
	PingHoldTime = 0.f;
	// A release while something offers itself to interact with belongs to that interaction.
	if (InteractionManager == nullptr || InteractionManager->GetFocusedInteractable() == nullptr)
	{
		PerformPing();
	}
}

// Only asks the host; nothing is shown here until the host's multicast reaches this machine. The
// returned id is the caller's handle for a later CancelPing or ServerCancelPing, and it comes back
// even if the host refuses the ping.
FGuid APlayerCharacter::PingActor(AActor* Actor)
{
	const FGuid PingGuid = FGuid::NewGuid();
	ServerPingActor(Actor, PingGuid);
	return PingGuid;
}

// ---- The trace

void APlayerCharacter::PerformPing()
{
	const bool bLocal = IsLocallyControlled();
	const FVector Start = bLocal ? LocalCameraLocation : RemoteCameraLocation;
	const FRotator Rotation = bLocal ? LocalCameraRotation : RemoteCameraRotation;
	const FVector End = Start + Rotation.Vector() * PlayerWideTweakables::PingTraceLength.Get();
	// Comes before the trace because taking a ping back needs no hit: a marker can be removed even
	// where the ray meets nothing.
	if (CancelPingUnderCrosshair())
	{
		return;
	}
	// The character itself is ignored, or a ray that starts at the camera behind it could stop at
	// its own body.
	FCollisionQueryParams Params(FName(TEXT("PingTrace")), true, this);
	FHitResult Hit;
	if (!GetWorld()->LineTraceSingleByChannel(Hit, Start, End, ECC_GameTraceChannel14, Params))
	{
		// A miss starts no cooldown, so the player can try again at once.
		return;
	}
	if (UPingableComponent* Pingable = FindPingable(Hit.GetActor()))
	{
		PingHitActor(*Pingable);
	}
	else
	{
		PingHitLocation(Hit);
	}
	// Any hit starts the cooldown, including one where PingHitActor took a ping back instead of
	// setting one.
	bPingOnCooldown = true;
	PingCooldownElapsed = 0.f;
}

// Takes back the ping whose marker lies under the crosshair; no cooldown follows.
bool APlayerCharacter::CancelPingUnderCrosshair()
{
	const ACorvainHUD* HUD = ACorvainHUD::Get(this);
	if (!IsValid(HUD) || !IsValid(HUD->HUDWidget))
	{
		// Without a HUD there are no markers to look up, and PerformPing goes on to its trace.
		return false;
	}
	const UPingActorAdornmentWidget* Marker = Cast<UPingActorAdornmentWidget>(
		HUD->HUDWidget->GetOnScreenThingPointerUnderCursor(UPingActorAdornmentWidget::StaticClass(), PingMarkerTolerance));
	const UPingableComponent* Pingable = Marker != nullptr ? Marker->PingableComponent.Get() : nullptr;
	if (!IsValid(Pingable) || !Pingable->IsPinged)
	{
		return false;
	}
	// A copy, not a reference into the component: CancelPing takes the id by reference and keeps
	// comparing it after it has called into the component, which could change its own id on the
	// way.
	const FGuid PingGuid = Pingable->PingRequestGuid;
	ServerCancelPing(PingGuid);
	CancelPing(PingGuid);
	return true;
}

// A toggle: an actor that is already pinged loses its ping, any other gets one under a fresh id.
void APlayerCharacter::PingHitActor(UPingableComponent& Pingable)
{
	if (Pingable.IsPinged)
	{
		const FGuid PingGuid = Pingable.PingRequestGuid;
		ServerCancelPing(PingGuid);
		CancelPing(PingGuid);
		return;
	}
	// The pinging machine shows its ping at once; the host's echo is known by its id then.
	const FGuid PingGuid = FGuid::NewGuid();
	// On a client the local ping comes first and the host's echo is dropped by its id. On the host
	// the order turns round: the server call runs in place, its multicast shows the ping, and
	// ShowActorPing below then finds the id in the history and returns.
	ServerPingActor(Pingable.GetOwner(), PingGuid);
	ShowActorPing(Pingable.GetOwner(), PingGuid);
}

// A spot has no actor to mark, so each machine spawns its own marker; the shared id is what links
// these markers when the ping is cancelled.
void APlayerCharacter::PingHitLocation(const FHitResult& Hit)
{
	const FGuid PingGuid = FGuid::NewGuid();
	ServerPingLocation(Hit.ImpactPoint, Hit.ImpactNormal, PingGuid);
	ShowLocationPing(Hit.ImpactPoint, Hit.ImpactNormal, PingGuid);
}

// ---- Every machine

void APlayerCharacter::ShowActorPing(AActor* Actor, const FGuid& PingGuid)
{
	UPingableComponent* Pingable = FindPingable(Actor);
	if (Pingable == nullptr || IsGuidInPingHistory(PingGuid))
	{
		return;
	}
	if (HasPingAdornment(*Pingable))
	{
		// IsClient tells whose ping it is, not which machine this is, so both machines pass the
		// same value for the same character.
		Pingable->Ping(PingGuid, IsClient());
	}
	AddToPingHistory(Actor);
}

void APlayerCharacter::ShowLocationPing(const FVector& Location, const FVector& Normal, const FGuid& PingGuid)
{
	UClass* MarkerClass = LocationPingActor.Get();
	if (IsGuidInPingHistory(PingGuid) || MarkerClass == nullptr || !MarkerClass->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	FActorSpawnParameters Spawn;
	Spawn.Owner = this;
	Spawn.Instigator = this;
	// The marker sits right on a surface, where a collision test at spawning could move it or
	// refuse it.
	Spawn.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Turns the marker's up axis onto the surface normal: a floor with normal (0,0,1) gives no
	// rotation, a wall with (1,0,0) tips the marker by 90 degrees.
	const FTransform Transform(FQuat::FindBetweenNormals(FVector::UpVector, Normal), Location);
	AActor* Marker = GetWorld()->SpawnActor<AActor>(MarkerClass, Transform, Spawn);
	if (Marker == nullptr)
	{
		return;
	}
	if (UPingableComponent* Pingable = FindPingable(Marker))
	{
		Pingable->Ping(PingGuid, IsClient());
		// A second ping of the marker removes it.
		Pingable->DestroyWhenPinged = true;
	}
	AddToPingHistory(Marker);
}

// Also sweeps out entries whose actor is gone, whatever id was asked for. The index moves on only
// past entries that stay, since RemoveAt shifts the next one into the freed place.
void APlayerCharacter::CancelPing(const FGuid& PingGuid)
{
	for (int32 Index = 0; Index < PingHistory.Num();)
	{
		AActor* Entry = PingHistory[Index];
		UPingableComponent* Pingable = FindPingable(Entry);
		if (!IsValid(Entry) || (Pingable != nullptr && Pingable->PingRequestGuid == PingGuid))
		{
			// Removed before the component is told, so whatever its CancelPing sets off finds the
			// history already without this entry.
			PingHistory.RemoveAt(Index);
			if (IsValid(Entry) && Pingable != nullptr)
			{
				Pingable->CancelPing();
			}
			continue;
		}
		++Index;
	}
}

void APlayerCharacter::AddToPingHistory(AActor* Actor)
{
	PingHistory.Add(Actor);
	// Oldest entries sit at the front. With a limit of 2 and A, B in the list, adding C makes 3,
	// so A is dropped and cancelled. A limit of 0 cancels the new ping at once. A negative limit
	// is raised to 0, or the loop would go on to read the first entry of an empty array.
	while (PingHistory.Num() > FMath::Max(PlayerWideTweakables::MaxSimultaneousPings.Get(), 0))
	{
		AActor* Oldest = PingHistory[0];
		PingHistory.RemoveAt(0);
		if (UPingableComponent* Pingable = FindPingable(Oldest))
		{
			Pingable->CancelPing();
		}
	}
}

// An id is known only while its entry is in the history and the component still carries it;
// entries that are gone or have no component never match.
bool APlayerCharacter::IsGuidInPingHistory(const FGuid& PingGuid) const
{
	for (const AActor* Entry : PingHistory)
	{
		const UPingableComponent* Pingable = FindPingable(Entry);
		if (Pingable != nullptr && Pingable->PingRequestGuid == PingGuid)
		{
			return true;
		}
	}
	return false;
}

// ---- The host's side

const TCHAR* APlayerCharacter::RefuseClientPing(const FGuid* PingGuid, const FVector* Location)
{
	// The bypass wins over the switch. A null id or location means the call has none, and its test
	// is skipped.
	if (!PlayerConsoleVariables::CVarPingBypass.GetValueOnGameThread() && PlayerConsoleVariables::CVarPingEnabled.GetValueOnGameThread() == 0)
	{
		return TEXT("pings are switched off");
	}
	if (PingGuid != nullptr && !PingGuid->IsValid())
	{
		return TEXT("the ping has no id");
	}
	// The NaN test is needed because a comparison with NaN is false, so such a location would pass
	// the distance test.
	if (Location != nullptr
		&& (Location->ContainsNaN() || FVector::Dist(*Location, GetActorLocation()) > PlayerWideTweakables::PingTraceLength.Get() + PingReachSlack))
	{
		return TEXT("the pinged place is out of the ping's reach");
	}
	const float Now = GetWorld()->GetTimeSeconds();
	// A fixed window, opened by the first call at least a second after the last one opened. If it
	// opens at 10.0, five calls are taken, a sixth at 10.5 is refused, and a call at 11.0 starts a
	// new count.
	if (Now - PingHostWindowStart >= 1.f)
	{
		PingHostWindowStart = Now;
		PingHostWindowCalls = 0;
	}
	// Counted last, so calls refused above use up nothing, while calls refused here still count.
	// Placing and cancelling share this one counter.
	if (++PingHostWindowCalls > HostPingCallsPerSecond)
	{
		return TEXT("it pings faster than a player can");
	}
	return nullptr;
}

// With no remote sender the call is the host's own and passes unchecked. For a client's call, a
// refusal is logged and false tells the caller to send no multicast.
bool APlayerCharacter::TakeClientPing(const TCHAR* Call, const FGuid* PingGuid, const FVector* Location)
{
	if (UNetDriver::FindRemoteCallSender(this, Call) == nullptr)
	{
		return true;
	}
	const TCHAR* Refusal = RefuseClientPing(PingGuid, Location);
	if (Refusal != nullptr)
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::Ping, Call, Refusal);
	}
	return Refusal == nullptr;
}

// False from a validate function makes the engine drop the client's connection. The tests
// therefore sit in the implementation, where a refused call is just logged and ignored.
bool APlayerCharacter::ServerPingActor_Validate(AActor* Actor, FGuid PingGuid)
{
	return true;
}

void APlayerCharacter::ServerPingActor_Implementation(AActor* Actor, FGuid PingGuid)
{
	// Has to come before the reach test, which needs a valid actor to take the location from.
	const UPingableComponent* Pingable = FindPingable(Actor);
	if (Pingable == nullptr)
	{
		if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerPingActor")) != nullptr)
		{
			CallRefusals.Log(*this, EPlayerCallRefusal::Ping, TEXT("ServerPingActor"), TEXT("the actor cannot be pinged"));
		}
		return;
	}
	const FVector Location = Actor->GetActorLocation();
	if (TakeClientPing(TEXT("ServerPingActor"), &PingGuid, &Location))
	{
		MulticastPingActor(Actor, PingGuid);
	}
}

bool APlayerCharacter::ServerPingLocation_Validate(FVector Location, FVector Normal, FGuid PingGuid)
{
	return true;
}

void APlayerCharacter::ServerPingLocation_Implementation(FVector Location, FVector Normal, FGuid PingGuid)
{
	// The normal becomes a rotation on every machine, and FindBetweenNormals expects unit length.
	// The tolerance lets 0.995 pass and refuses 0.98.
	const bool bUnitNormal = !Normal.ContainsNaN() && FMath::IsNearlyEqual(Normal.Size(), 1.f, 0.01f);
	if (!bUnitNormal)
	{
		if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerPingLocation")) != nullptr)
		{
			CallRefusals.Log(*this, EPlayerCallRefusal::Ping, TEXT("ServerPingLocation"), TEXT("the surface normal is no unit vector"));
		}
		return;
	}
	if (TakeClientPing(TEXT("ServerPingLocation"), &PingGuid, &Location))
	{
		MulticastPingLocation(Location, Normal, PingGuid);
	}
}

bool APlayerCharacter::ServerCancelPing_Validate(FGuid PingGuid)
{
	return true;
}

void APlayerCharacter::ServerCancelPing_Implementation(FGuid PingGuid)
{
	// Cancelling has no place, so just the switch, the id and the call rate are tested.
	if (TakeClientPing(TEXT("ServerCancelPing"), &PingGuid, nullptr))
	{
		MulticastCancelPing(PingGuid);
	}
}

bool APlayerCharacter::ServerCancelAllPings_Validate()
{
	return true;
}

void APlayerCharacter::ServerCancelAllPings_Implementation()
{
	if (TakeClientPing(TEXT("ServerCancelAllPings"), nullptr, nullptr))
	{
		MulticastCancelAllPings();
	}
}

// Runs on the host as well as on the clients; the machine that already showed this ping stops at
// its id.
void APlayerCharacter::MulticastPingActor_Implementation(AActor* Actor, FGuid PingGuid)
{
	ShowActorPing(Actor, PingGuid);
}

void APlayerCharacter::MulticastPingLocation_Implementation(FVector Location, FVector Normal, FGuid PingGuid)
{
	ShowLocationPing(Location, Normal, PingGuid);
}

void APlayerCharacter::MulticastCancelPing_Implementation(FGuid PingGuid)
{
	CancelPing(PingGuid);
}

void APlayerCharacter::MulticastCancelAllPings_Implementation()
{
	// The history stays: later pings push its entries out.
	for (AActor* Entry : PingHistory)
	{
		if (UPingableComponent* Pingable = FindPingable(Entry))
		{
			Pingable->CancelPing();
		}
	}
}
