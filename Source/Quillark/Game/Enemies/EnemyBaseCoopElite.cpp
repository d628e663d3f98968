// An elite's kill, counted in the save game's statistics of its kind, and a co-op elite's weapon
// bookkeeping: the elite remembers both players' main weapons when it appears; a weapon change, a
// hit by anything but those guns, or a kill with another, takes the chance away; a kill with both
// players having hit it with their remembered guns sets the flag.
// A co-op boss's fight: both players marked as it appears, rewarded if neither went down.
#include "Game/Enemies/EnemyBase.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerGun.h"

const FName AEnemyBase::EliteKillStatName(TEXT("EliteKill"));

void AEnemyBase::StartCoopEliteTracking()
{
	if (!bElite || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return;
	}
	APlayerCharacter* const Players[] = {UCorvainGameplayStatics::GetServerPlayerCharacter(this), UCorvainGameplayStatics::GetClientPlayerCharacter(this)};
	TWeakObjectPtr<APlayerGun>* const Weapons[] = {&CoopServerPlayerWeapon, &CoopClientPlayerWeapon};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		if (IsValid(Players[Index]))
		{
			*Weapons[Index] = Players[Index]->CurrentGun;
			Players[Index]->OnMainWeaponChanged.AddUniqueDynamic(this, &AEnemyBase::OnPlayerWeaponChanged);
		}
	}
	const APlayerGun* Server = CoopServerPlayerWeapon.Get();
	const APlayerGun* Client = CoopClientPlayerWeapon.Get();
	bCoopSameWeaponKill = IsValid(Server) && IsValid(Client) && Server->GetClass()->GetName() == Client->GetClass()->GetName();
}

void AEnemyBase::StopCoopEliteTracking()
{
	if (!bElite || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return;
	}
	for (APlayerCharacter* Player : {UCorvainGameplayStatics::GetServerPlayerCharacter(this), UCorvainGameplayStatics::GetClientPlayerCharacter(this)})
	{
		if (IsValid(Player))
		{
			Player->OnMainWeaponChanged.RemoveDynamic(this, &AEnemyBase::OnPlayerWeaponChanged);
		}
	}
}

void AEnemyBase::OnPlayerWeaponChanged(APlayerGun* NewMainWeapon, APlayerGun* OldMainWeapon)
{
	bCoopSameWeaponKill = false;
}

void AEnemyBase::TrackCoopEliteHit(const FCorvainDamageEvent& DamageEvent, const APlayerCharacter& Player)
{
	if (!bElite || !bCoopSameWeaponKill || !DamageEvent.DamageSource.IsValid())
	{
		return;
	}
	const AGunBase* Gun = Cast<AGunBase>(DamageEvent.DamageSource.Get());
	if (Gun == nullptr)
	{
		// A grenade, a sword, a hazard: not the remembered guns.
		bCoopSameWeaponKill = false;
		return;
	}
	if (Gun->bIsAdrenalineWeapon)
	{
		return;
	}
	// Weak references are equal when they name the same gun or both name none.
	const bool bClient = Player.IsClient();
	const APlayerGun* Remembered = (bClient ? CoopClientPlayerWeapon : CoopServerPlayerWeapon).Get();
	bCoopSameWeaponKill = Gun == Remembered;
	(bClient ? bCoopClientPlayerContributed : bCoopServerPlayerContributed) = true;
}

void AEnemyBase::SettleEliteKill(const FCorvainDamageEvent& DamageEvent, const APlayerCharacter& Killer)
{
	if (!bElite)
	{
		return;
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->UpdateThingStats(this, EliteKillStatName, 1);
	}
	if (!bCoopSameWeaponKill)
	{
		return;
	}
	TrackCoopEliteHit(DamageEvent, Killer);
	const APlayerGun* Weapon = CoopServerPlayerWeapon.Get();
	if (bCoopSameWeaponKill && bCoopServerPlayerContributed && bCoopClientPlayerContributed && Weapon != nullptr)
	{
		UCorvainGameplayStatics::SetPersistentGameplayFlag(this, FName(*(TEXT("CoopElite") + Weapon->GetClass()->GetName())), true, true);
	}
}

void AEnemyBase::StartCoopBossFight()
{
	if (!IsBoss() || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return;
	}
	for (const APlayerCharacter* Player : {UCorvainGameplayStatics::GetServerPlayerCharacter(this), UCorvainGameplayStatics::GetClientPlayerCharacter(this)})
	{
		if (UPlayerMpDowningComponent* Downing = IsValid(Player) ? Player->FindComponentByClass<UPlayerMpDowningComponent>() : nullptr)
		{
			Downing->bBossFight = true;
		}
	}
}

void AEnemyBase::SettleCoopBossKill()
{
	if (!IsBoss() || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return;
	}
	for (const APlayerCharacter* Player : {UCorvainGameplayStatics::GetServerPlayerCharacter(this), UCorvainGameplayStatics::GetClientPlayerCharacter(this)})
	{
		if (!IsValid(Player))
		{
			return;
		}
		const UPlayerMpDowningComponent* Downing = Player->FindComponentByClass<UPlayerMpDowningComponent>();
		if (Downing != nullptr && !Downing->bBossFight)
		{
			return;
		}
	}
	UCorvainSaveGame::SetFlagInContext(this, FName(*(TEXT("CoopBoss") + GetClass()->GetName())));
}
