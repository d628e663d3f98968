// The server relay's damage calls.
#include "ServerRelay.h"

#include "GameFramework/Controller.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/ModularGun.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"

void AServerRelay::ServerSendDamage_Implementation(UHealthComponent* HealthComponent, const FCorvainDamageEvent& DamageEvent)
{
	const AController* Sender = Cast<AController>(GetOwner());
	if (Sender != nullptr && Sender->IsLocalController())
	{
		// The host's own relay: its hits need no checks of a peer.
		if (IsValid(HealthComponent))
		{
			HealthComponent->ServerApplyDamage(DamageEvent);
		}
		return;
	}
	const EClientHitVerdict Verdict = CheckDamageFromClient(HealthComponent, DamageEvent);
	if (Verdict != EClientHitVerdict::Accepted)
	{
		WarnOfRefusedHit(Verdict, HealthComponent);
		return;
	}
	HealthComponent->ApplyDamageFromPeer(DamageEvent, true);
}

EClientHitVerdict AServerRelay::CheckDamageFromClient(const UHealthComponent* HealthComponent, const FCorvainDamageEvent& DamageEvent)
{
	bool bForeignGun = false;
	const AModularGun* Gun = FindFiringGun(DamageEvent, bForeignGun);
	if (bForeignGun || !IsValid(HealthComponent) || !HealthComponent->AcceptsDamageFromClient(DamageEvent, Cast<AController>(GetOwner()), EClientHitDoor::Relay))
	{
		return EClientHitVerdict::NotItsOwn;
	}
	const UWorld* World = GetWorld();
	// Its melee weapon's hits: within its pawn's reach, once an attack, no harder than a swing.
	if (const AMeleeWeaponBase* Melee = Cast<AMeleeWeaponBase>(DamageEvent.DamageSource.Get()); Melee != nullptr && World != nullptr)
	{
		const AController* Sender = Cast<AController>(GetOwner());
		if (Sender == nullptr || !Melee->IsOwnedBy(Sender))
		{
			return EClientHitVerdict::NotItsOwn;
		}
		return MeleeHitLedger.Admit(*Melee, Sender != nullptr ? Sender->GetPawn() : nullptr, HealthComponent->GetOwner(), DamageEvent.FiringEventId, DamageEvent.Descriptor.Damage,
			World->GetTimeSeconds());
	}
	// The sender's pawn deals nothing of its own on others: only its guns' bullets and its
	// melee weapon hit, each within what one hit of its source can deal.
	if (Gun == nullptr || World == nullptr)
	{
		return EClientHitVerdict::HarderThanItsSource;
	}
	return HitLedger.Admit(*Gun, DamageEvent.FiringEventId, DamageEvent.Descriptor.Damage, DamageEvent.Descriptor.DamageTypeClass.Get(), World->GetTimeSeconds());
}

const AModularGun* AServerRelay::FindFiringGun(const FCorvainDamageEvent& DamageEvent, bool& bOutForeignGun) const
{
	const AController* Sender = Cast<AController>(GetOwner());
	const AActor* Source = DamageEvent.DamageSource.Get();
	if (const AGunBase* Gun = Cast<AGunBase>(Source))
	{
		bOutForeignGun = Sender == nullptr || !Gun->IsOwnedBy(Sender);
		return Cast<AModularGun>(Gun);
	}
	// A bullet outlives a gun the player dropped: its hits count against the gun in hand.
	if (Source == nullptr && DamageEvent.Descriptor.SourceType == EDamageSourceType::Bullet && Sender != nullptr)
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Sender->GetPawn());
		return Player != nullptr ? Cast<AModularGun>(Player->CurrentGun) : nullptr;
	}
	return nullptr;
}

void AServerRelay::WarnOfRefusedHit(EClientHitVerdict Verdict, const UHealthComponent* HealthComponent)
{
	// A client that floods refused hits gets one line a second of each kind, not one a packet.
	const int32 Kind = FMath::Clamp(static_cast<int32>(Verdict), 0, static_cast<int32>(UE_ARRAY_COUNT(RefusedHitWarnings)) - 1);
	const TCHAR* Why = Verdict == EClientHitVerdict::FasterThanItsGun ? TEXT("from more shots than its gun can have fired")
		: Verdict == EClientHitVerdict::MoreThanItsShot                ? TEXT("beyond what one shot of its gun can hit")
		: Verdict == EClientHitVerdict::HarderThanItsSource            ? TEXT("beyond what one hit of its source can deal")
		: Verdict == EClientHitVerdict::BeyondItsReach                 ? TEXT("beyond the reach of its pawn's melee")
		: Verdict == EClientHitVerdict::MoreThanItsSwing               ? TEXT("beyond what one attack of its melee weapon hits")
		: Verdict == EClientHitVerdict::FasterThanItsSwing             ? TEXT("from an attack sooner than its melee weapon starts one")
																	   : TEXT("it may not deal");
	UE_LOG_RATE_LIMITED(RefusedHitWarnings[Kind], UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a hit on %s sent by %s: %s"), *GetName(),
		*GetNameSafe(HealthComponent ? HealthComponent->GetOwner() : nullptr), *GetNameSafe(GetOwner()), Why);
}

void AServerRelay::ClientApplySimpleDamage_Implementation(APawn* DamageTarget, AActor* DamageSource, float DamageAmount)
{
	UCorvainDamageUtil::ApplySimpleCorvainDamage(DamageTarget, DamageSource, DamageAmount);
}
