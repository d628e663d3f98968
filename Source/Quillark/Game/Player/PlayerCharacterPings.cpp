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

	UPingableComponent* FindPingable(const AActor* Actor)
	{
		return IsValid(Actor) ? Actor->FindComponentByClass<UPingableComponent>() : nullptr;
	}

	bool HasPingAdornment(const UPingableComponent& Pingable)
	{
		return Pingable.Adornment.Get() != nullptr && Pingable.Adornment.Get()->IsChildOf(UPingActorAdornmentWidget::StaticClass());
	}
}

// The ping steps that need no place in the character's class.
struct FPlayerPingSteps
{
	static void PerformPing(APlayerCharacter& Player);
	static bool CancelPingUnderCrosshair(APlayerCharacter& Player);
	static void PingHitActor(APlayerCharacter& Player, UPingableComponent& Pingable);
	static void PingHitLocation(APlayerCharacter& Player, const FHitResult& Hit);
	static void ShowActorPing(APlayerCharacter& Player, AActor* Actor, const FGuid& PingGuid);
	static void ShowLocationPing(APlayerCharacter& Player, const FVector& Location, const FVector& Normal, const FGuid& PingGuid);
	static void CancelPing(APlayerCharacter& Player, const FGuid& PingGuid);
	static void AddToPingHistory(APlayerCharacter& Player, AActor* Actor);
	static bool IsGuidInPingHistory(const APlayerCharacter& Player, const FGuid& PingGuid);
	// Why the host refuses a client's ping call (null: it takes it), counting the calls it takes.
	static const TCHAR* RefuseClientPing(APlayerCharacter& Player, const FGuid* PingGuid, const FVector* Location);
	// A remote client's call reaches the host only after these checks; refusals are logged.
	static bool TakeClientPing(APlayerCharacter& Player, const TCHAR* Call, const FGuid* PingGuid, const FVector* Location);
};

// ---- The button

void APlayerCharacter::PingPressed()
{
	const bool bMultiplayerPings = UCorvainMultiplayerStatics::IsMultiplayer(this) && PlayerConsoleVariables::CVarPingEnabled.GetValueOnGameThread() != 0;
	if (bPingOnCooldown || !(PlayerConsoleVariables::CVarPingBypass.GetValueOnGameThread() || bMultiplayerPings))
	{
		return;
	}
	bPingHeld = true;
	PingHoldTime = 0.f;
}

void APlayerCharacter::PingReleased()
{
	if (bPingOnCooldown || PlayerConsoleVariables::CVarPingEnabled.GetValueOnGameThread() == 0 || !bPingHeld)
	{
		return;
	}
	bPingHeld = false;
	PingHoldTime = 0.f;
	// A release while something offers itself to interact with belongs to that interaction.
	if (InteractionManager == nullptr || InteractionManager->GetFocusedInteractable() == nullptr)
	{
		FPlayerPingSteps::PerformPing(*this);
	}
}

FGuid APlayerCharacter::PingActor(AActor* Actor)
{
	const FGuid PingGuid = FGuid::NewGuid();
	ServerPingActor(Actor, PingGuid);
	return PingGuid;
}

// ---- The trace

void FPlayerPingSteps::PerformPing(APlayerCharacter& Player)
{
	const bool bLocal = Player.IsLocallyControlled();
	const FVector Start = bLocal ? Player.LocalCameraLocation : Player.RemoteCameraLocation;
	const FRotator Rotation = bLocal ? Player.LocalCameraRotation : Player.RemoteCameraRotation;
	const FVector End = Start + Rotation.Vector() * PlayerWideTweakables::PingTraceLength.Get();
	if (CancelPingUnderCrosshair(Player))
	{
		return;
	}
	FCollisionQueryParams Params(FName(TEXT("PingTrace")), true, &Player);
	FHitResult Hit;
	if (!Player.GetWorld()->LineTraceSingleByChannel(Hit, Start, End, ECC_GameTraceChannel14, Params))
	{
		return;
	}
	if (UPingableComponent* Pingable = FindPingable(Hit.GetActor()))
	{
		PingHitActor(Player, *Pingable);
	}
	else
	{
		PingHitLocation(Player, Hit);
	}
	Player.bPingOnCooldown = true;
	Player.PingCooldownElapsed = 0.f;
}

// Takes back the ping whose marker lies under the crosshair; no cooldown follows.
bool FPlayerPingSteps::CancelPingUnderCrosshair(APlayerCharacter& Player)
{
	const ACorvainHUD* HUD = ACorvainHUD::Get(&Player);
	if (!IsValid(HUD) || !IsValid(HUD->HUDWidget))
	{
		return false;
	}
	const UPingActorAdornmentWidget* Marker = Cast<UPingActorAdornmentWidget>(
		HUD->HUDWidget->GetOnScreenThingPointerUnderCursor(UPingActorAdornmentWidget::StaticClass(), PingMarkerTolerance));
	const UPingableComponent* Pingable = Marker != nullptr ? Marker->PingableComponent : nullptr;
	if (!IsValid(Pingable) || !Pingable->IsPinged)
	{
		return false;
	}
	const FGuid PingGuid = Pingable->PingRequestGuid;
	Player.ServerCancelPing(PingGuid);
	CancelPing(Player, PingGuid);
	return true;
}

void FPlayerPingSteps::PingHitActor(APlayerCharacter& Player, UPingableComponent& Pingable)
{
	if (Pingable.IsPinged)
	{
		const FGuid PingGuid = Pingable.PingRequestGuid;
		Player.ServerCancelPing(PingGuid);
		CancelPing(Player, PingGuid);
		return;
	}
	// The pinging machine shows its ping at once; the host's echo is known by its id then.
	const FGuid PingGuid = FGuid::NewGuid();
	Player.ServerPingActor(Pingable.GetOwner(), PingGuid);
	ShowActorPing(Player, Pingable.GetOwner(), PingGuid);
}

void FPlayerPingSteps::PingHitLocation(APlayerCharacter& Player, const FHitResult& Hit)
{
	const FGuid PingGuid = FGuid::NewGuid();
	Player.ServerPingLocation(Hit.ImpactPoint, Hit.ImpactNormal, PingGuid);
	ShowLocationPing(Player, Hit.ImpactPoint, Hit.ImpactNormal, PingGuid);
}

// ---- Every machine

void FPlayerPingSteps::ShowActorPing(APlayerCharacter& Player, AActor* Actor, const FGuid& PingGuid)
{
	UPingableComponent* Pingable = FindPingable(Actor);
	if (Pingable == nullptr || IsGuidInPingHistory(Player, PingGuid))
	{
		return;
	}
	if (HasPingAdornment(*Pingable))
	{
		Pingable->Ping(PingGuid, Player.IsClient());
	}
	AddToPingHistory(Player, Actor);
}

void FPlayerPingSteps::ShowLocationPing(APlayerCharacter& Player, const FVector& Location, const FVector& Normal, const FGuid& PingGuid)
{
	UClass* MarkerClass = Player.LocationPingActor.Get();
	if (IsGuidInPingHistory(Player, PingGuid) || MarkerClass == nullptr || !MarkerClass->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	FActorSpawnParameters Spawn;
	Spawn.Owner = &Player;
	Spawn.Instigator = &Player;
	Spawn.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	const FTransform Transform(FQuat::FindBetweenNormals(FVector::UpVector, Normal), Location);
	AActor* Marker = Player.GetWorld()->SpawnActor<AActor>(MarkerClass, Transform, Spawn);
	if (Marker == nullptr)
	{
		return;
	}
	if (UPingableComponent* Pingable = FindPingable(Marker))
	{
		Pingable->Ping(PingGuid, Player.IsClient());
		// A second ping of the marker removes it.
		Pingable->DestroyWhenPinged = true;
	}
	AddToPingHistory(Player, Marker);
}

void FPlayerPingSteps::CancelPing(APlayerCharacter& Player, const FGuid& PingGuid)
{
	for (int32 Index = 0; Index < Player.PingHistory.Num();)
	{
		AActor* Entry = Player.PingHistory[Index];
		UPingableComponent* Pingable = FindPingable(Entry);
		if (!IsValid(Entry) || (Pingable != nullptr && Pingable->PingRequestGuid == PingGuid))
		{
			Player.PingHistory.RemoveAt(Index);
			if (IsValid(Entry) && Pingable != nullptr)
			{
				Pingable->CancelPing();
			}
			continue;
		}
		++Index;
	}
}

void FPlayerPingSteps::AddToPingHistory(APlayerCharacter& Player, AActor* Actor)
{
	Player.PingHistory.Add(Actor);
	while (Player.PingHistory.Num() > FMath::Max(PlayerWideTweakables::MaxSimultaneousPings.Get(), 0))
	{
		AActor* Oldest = Player.PingHistory[0];
		Player.PingHistory.RemoveAt(0);
		if (UPingableComponent* Pingable = FindPingable(Oldest))
		{
			Pingable->CancelPing();
		}
	}
}

bool FPlayerPingSteps::IsGuidInPingHistory(const APlayerCharacter& Player, const FGuid& PingGuid)
{
	for (const AActor* Entry : Player.PingHistory)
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

const TCHAR* FPlayerPingSteps::RefuseClientPing(APlayerCharacter& Player, const FGuid* PingGuid, const FVector* Location)
{
	if (!PlayerConsoleVariables::CVarPingBypass.GetValueOnGameThread() && PlayerConsoleVariables::CVarPingEnabled.GetValueOnGameThread() == 0)
	{
		return TEXT("pings are switched off");
	}
	if (PingGuid != nullptr && !PingGuid->IsValid())
	{
		return TEXT("the ping has no id");
	}
	if (Location != nullptr
		&& (Location->ContainsNaN() || FVector::Dist(*Location, Player.GetActorLocation()) > PlayerWideTweakables::PingTraceLength.Get() + PingReachSlack))
	{
		return TEXT("the pinged place is out of the ping's reach");
	}
	const float Now = Player.GetWorld()->GetTimeSeconds();
	if (Now - Player.PingHostWindowStart >= 1.f)
	{
		Player.PingHostWindowStart = Now;
		Player.PingHostWindowCalls = 0;
	}
	if (++Player.PingHostWindowCalls > HostPingCallsPerSecond)
	{
		return TEXT("it pings faster than a player can");
	}
	return nullptr;
}

bool FPlayerPingSteps::TakeClientPing(APlayerCharacter& Player, const TCHAR* Call, const FGuid* PingGuid, const FVector* Location)
{
	if (UNetDriver::FindRemoteCallSender(&Player, Call) == nullptr)
	{
		return true;
	}
	const TCHAR* Refusal = RefuseClientPing(Player, PingGuid, Location);
	if (Refusal != nullptr)
	{
		Player.CallRefusals.Log(Player, EPlayerCallRefusal::Ping, Call, Refusal);
	}
	return Refusal == nullptr;
}

bool APlayerCharacter::ServerPingActor_Validate(AActor* Actor, FGuid PingGuid)
{
	return true;
}

void APlayerCharacter::ServerPingActor_Implementation(AActor* Actor, FGuid PingGuid)
{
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
	if (FPlayerPingSteps::TakeClientPing(*this, TEXT("ServerPingActor"), &PingGuid, &Location))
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
	const bool bUnitNormal = !Normal.ContainsNaN() && FMath::IsNearlyEqual(Normal.Size(), 1.f, 0.01f);
	if (!bUnitNormal)
	{
		if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerPingLocation")) != nullptr)
		{
			CallRefusals.Log(*this, EPlayerCallRefusal::Ping, TEXT("ServerPingLocation"), TEXT("the surface normal is no unit vector"));
		}
		return;
	}
	if (FPlayerPingSteps::TakeClientPing(*this, TEXT("ServerPingLocation"), &PingGuid, &Location))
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
	if (FPlayerPingSteps::TakeClientPing(*this, TEXT("ServerCancelPing"), &PingGuid, nullptr))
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
	if (FPlayerPingSteps::TakeClientPing(*this, TEXT("ServerCancelAllPings"), nullptr, nullptr))
	{
		MulticastCancelAllPings();
	}
}

void APlayerCharacter::MulticastPingActor_Implementation(AActor* Actor, FGuid PingGuid)
{
	FPlayerPingSteps::ShowActorPing(*this, Actor, PingGuid);
}

void APlayerCharacter::MulticastPingLocation_Implementation(FVector Location, FVector Normal, FGuid PingGuid)
{
	FPlayerPingSteps::ShowLocationPing(*this, Location, Normal, PingGuid);
}

void APlayerCharacter::MulticastCancelPing_Implementation(FGuid PingGuid)
{
	FPlayerPingSteps::CancelPing(*this, PingGuid);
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
