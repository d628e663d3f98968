// The referee's view of the enemies' telegraphed attacks: each threat an enemy announces, and the
// gun it fires next as the attack it announced; a flyer's attack phases.
#include "Game/Debug/ArenaReferee.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/FlyingEnemyBase.h"
#include "Game/Enemies/ThreatComponent.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/WeaponManagerComponent.h"

void AArenaReferee::WatchEnemyAttacks()
{
	for (FEnemyRecord& Record : Enemies)
	{
		const AEnemyBase* Enemy = Record.Enemy.Get();
		if (Enemy == nullptr)
		{
			continue;
		}
		if (const UThreatComponent* Threat = Enemy->FindComponentByClass<UThreatComponent>(); Threat != nullptr && Threat->GetStartCount() != Record.ThreatsSeen)
		{
			Record.ThreatsSeen = Threat->GetStartCount();
			Record.bAttackAnnounced = true;
			UE_LOG(Arena, Log, TEXT("%s threat %.1f s"), *Record.Name, Threat->GetDuration());
		}
		const UWeaponManagerComponent* Weapons = Enemy->GetWeaponManagerComponent();
		AGunBase* Gun = Weapons != nullptr ? Weapons->GetCurrentlyFiringWeapon() : nullptr;
		if (Gun != nullptr && !Record.bWasFiring && Record.bAttackAnnounced)
		{
			Record.bAttackAnnounced = false;
			const int32 Index = Weapons->GetIndexFromWeapon(Gun);
			UE_LOG(Arena, Log, TEXT("%s volley (%s)"), *Record.Name,
				Weapons->GetWeapons().IsValidIndex(Index) ? *Weapons->GetWeapons()[Index].WeaponName.ToString() : *Gun->GetClass()->GetName());
		}
		Record.bWasFiring = Gun != nullptr;
		// The grunts' guns set attack phases too, with every burst: only a flyer's are told.
		if (Cast<AFlyingEnemyBase>(Enemy) != nullptr && Enemy->GetAttackPhase() != Record.AttackPhase)
		{
			Record.AttackPhase = Enemy->GetAttackPhase();
			const FString Phase = StaticEnum<EAttackPhase>()->GetNameStringByValue(static_cast<int64>(Record.AttackPhase));
			UE_LOG(Arena, Log, TEXT("%s attack phase %s"), *Record.Name, *Phase.Replace(TEXT("EAP_"), TEXT("")));
		}
	}
}
