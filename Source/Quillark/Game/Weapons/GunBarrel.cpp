/*
 * Fire shows the muzzle effect and then goes through FireBullets to SpawnBullet, which copies the
 * bullet type's default description, has BuildBulletSpawnData fold upgrades, damage and identity
 * into that copy, and hands it to the bullet manager as a patterned stream or a single bullet. An
 * extra bullet granted by an upgrade may follow, taking its identity from the finished main
 * description. Default objects of bullet types are shared, so changes go into the request's copy.
 * The gun must hold its firing event id and homing target before Fire, because both are read while
 * the description is built.
 */
#include "Game/Weapons/GunBarrel.h"

#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "GameFramework/Controller.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletStreamRequest.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunFiringRotModifier.h"
#include "Game/Weapons/ModularGun.h"
#include "KZWParticleBlueprintLibrary.h"

namespace
{
	bool IsBarrelEffectContainerClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(AEffectContainer::StaticClass());
	}
}

namespace
{
	// The motion rules an upgrade block applies to every bullet it touches, proficiency extras too.
	void ApplyUpgradeMotion(FBulletSpawnData& Data, const FGunUpgrades& Upgrades)
	{
		// The modifier scales first and the delta is added after: a speed of 1000 with modifier
		// 1.2 and delta 50 gives 1250. The floor keeps the speed above 0 when a delta outweighs
		// it: 100 x 0.5 - 80 would be -30 and becomes 1e-8. Gravity and acceleration are plain
		// sums without a floor.
		Data.Speed = FMath::Max(1e-8f, Data.Speed * Upgrades.BulletSpeedModifier + Upgrades.BulletSpeedDelta);
		Data.MaxSpeed = FMath::Max(0.f, Data.MaxSpeed * Upgrades.BulletMaxSpeedModifier + Upgrades.BulletMaxSpeedDelta);
		Data.TargetTrackingTurnSpeed = FMath::Max(0.f, Data.TargetTrackingTurnSpeed + Upgrades.TargetTrackingTurnSpeed);
		Data.Gravity += Upgrades.Gravity;
		Data.Acceleration += Upgrades.Acceleration;
	}

	void ApplyUpgradeColor(FBulletSpawnData& Data, const FGunUpgrades& Upgrades)
	{
		if (Upgrades.OverwriteBulletColor)
		{
			Data.Color = FLinearColor(Upgrades.BulletColor);
		}
	}

	void FillIdentity(FBulletSpawnData& Data, AModularGun* Gun)
	{
		Data.Source = Gun;
		Data.SourceClass = Gun->GetClass();
		ACorvainCharacter* Character = Gun->CachedOwnerCharacter;
		AActor* Owner = Gun->GetOwner();
		const bool bCharacterLive = IsValid(Character);
		const bool bOwnerLive = IsValid(Owner);
		// A live character alone decides the controller: if it has none, the instigator stays
		// empty and the gun's owner is not asked. Without a character the owner's instigator
		// controller is used, and without an owner the gun's own.
		AController* Controller = bCharacterLive ? Character->GetController() : (bOwnerLive ? Owner->GetInstigatorController() : Gun->GetInstigatorController());
		Data.Instigator = Controller;
		// The class is written only for a live controller; otherwise the field keeps what the
		// description already held.
		if (Data.Instigator.IsValid())
		{
			Data.InstigatorClass = Controller->GetClass();
		}
		AActor* InstigatorActor = nullptr;
		if (bCharacterLive)
		{
			InstigatorActor = Character;
		}
		else if (bOwnerLive)
		{
			APawn* Pawn = Owner->GetInstigator();
			// An owner with a live instigator pawn passes the credit on to that pawn; without one
			// it is named itself.
			InstigatorActor = IsValid(Pawn) ? static_cast<AActor*>(Pawn) : Owner;
		}
		Data.InstigatorActor = InstigatorActor;
		if (Data.InstigatorActor.IsValid())
		{
			Data.InstigatorActorClass = InstigatorActor->GetClass();
		}
		Data.TrackingTarget = Gun->HomingTarget;
		Data.FiringEventId = Gun->FiringEventId;
	}

	// The pattern an upgrade names wins over the gun's own.
	const UBulletPatternType* ChoosePattern(const FGunUpgrades& Upgrades, const AModularGun* Gun)
	{
		UClass* PatternClass = Upgrades.BulletPattern.Get();
		// An upgrade class that is no bullet pattern counts as no override, so the gun's own
		// pattern applies. The result is the class's shared default object, to be read and not
		// changed; null means a single bullet without a pattern.
		if (PatternClass == nullptr || !PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
		{
			PatternClass = Gun->BulletPattern.Get();
		}
		return PatternClass != nullptr ? Cast<UBulletPatternType>(PatternClass->GetDefaultObject()) : nullptr;
	}
}

void UGunBarrel::BeginPlay()
{
	Super::BeginPlay();
	if (!IsValid(OwnerGun) || OwnerGun->GetLocalRole() != ROLE_Authority)
	{
		return;
	}
	UGunBarrel* Previous = OwnerGun->Barrel;
	if (IsValid(Previous) && Previous != this)
	{
		// The merge has to read the old barrel before it is destroyed. The gun's pointer is set
		// last because destroying the old barrel can run its EndPlay, which empties that pointer
		// while it still names the old one.
		MergeBarrels(Previous);
		Previous->DestroyComponent();
	}
	OwnerGun->Barrel = this;
}

void UGunBarrel::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Only the barrel the gun currently points at clears the pointer, so one that ends after being
	// replaced leaves its successor registered.
	if (OwnerGun != nullptr && OwnerGun->Barrel == this)
	{
		OwnerGun->Barrel = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}

void UGunBarrel::Fire(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	CreateMuzzleEffect(FiringPos, FiringRot, FiringAimDirection);
	FireBullets(FiringPos, FiringRot, FiringAimDirection, DamageMultiplier, bIsLockedOn);
}

void UGunBarrel::FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	SpawnBullet(FiringPos, FiringRot, FiringAimDirection, DamageMultiplier, bIsLockedOn);
}

void UGunBarrel::CreateMuzzleEffect(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection)
{
	UClass* EffectClass = MuzzleFlashEffect.Get();
	FName ParticleName = MuzzleFlashEffectName;
	FLinearColor Color = FLinearColor::White;
	UClass* BulletClass = IsValid(OwnerGun) ? OwnerGun->Bullet.Get() : nullptr;
	if (BulletClass != nullptr && BulletClass->IsChildOf(UBulletType::StaticClass()))
	{
		const FBulletSpawnData& Data = GetDefault<UBulletType>(BulletClass)->SpawnData;
		Color = Data.Color;
		// The bullet type's effect container replaces the barrel's, and its particle name counts
		// only when it has no container. A barrel with a container of its own still uses that
		// container when the bullet type names just a particle.
		if (IsBarrelEffectContainerClass(Data.MuzzleEffect.Get()))
		{
			EffectClass = Data.MuzzleEffect.Get();
		}
		else if (!Data.MuzzlePfx.IsNone())
		{
			ParticleName = Data.MuzzlePfx;
		}
	}
	if (IsBarrelEffectContainerClass(EffectClass))
	{
		const FTransform Transform(FiringRot, FiringPos, FVector(1.f, 1.f, 1.f));
		if (AEffectContainer* Container = UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(EffectClass, Transform, GetOwner(), true))
		{
			Container->SetColorParameter(TEXT("Color"), Color);
			Container->LaunchEffect();
		}
		// The particle is no fallback for a container that failed to spawn: a valid container
		// class ends the method either way.
		return;
	}
	if (ParticleName.IsNone())
	{
		return;
	}
	const FKZWParticleOneshot Oneshot = UKZWParticleBlueprintLibrary::SpawnOneshotAtLocation(this, ParticleName, FiringPos);
	Oneshot.SetVectorParameter(TEXT("front"), FiringAimDirection);
	Oneshot.SetColorParameter(TEXT("color"), Color);
	Oneshot.SetVectorParameter(TEXT("dir"), FiringAimDirection);
	Oneshot.SetVectorParameter(TEXT("up_dir"), FVector(0.f, 0.f, 1.f));
}

// Needs a valid OwnerGun, which SpawnBullet checks, and a fresh copy of the type's description:
// the damage lists are appended to and the factors multiplied in, so a second call on the same
// data would apply the upgrades twice.
void UGunBarrel::BuildBulletSpawnData(FBulletSpawnData& Data, float DamageMultiplier, bool bIsLockedOn, int32& OutProficiencyLevel) const
{
	const FGunUpgrades& Upgrades = OwnerGun->ActiveUpgrades;
	Data.bIsLockedOn = bIsLockedOn;
	ApplyUpgradeMotion(Data, Upgrades);
	Data.CollisionRadius = FMath::Max(1e-4f, Data.CollisionRadius * Upgrades.BulletSizeModifier + Upgrades.BulletSizeDelta);
	const float SizeFactor = FMath::Max(1e-4f, Upgrades.BulletSizeModifier);
	// The mesh grows with the collision radius, but a negative delta counts as 0 here. With factor
	// 1.5 and delta 0.2, a scale of 1 becomes 1.7 on each axis.
	const float SizeDelta = FMath::Max(0.f, Upgrades.BulletSizeDelta);
	Data.MeshScale = FVector(Data.MeshScale.X * SizeFactor + SizeDelta, Data.MeshScale.Y * SizeFactor + SizeDelta, Data.MeshScale.Z * SizeFactor + SizeDelta);
	Data.Piercing = FMath::Max(0, Data.Piercing + Upgrades.Piercing);
	Data.Bounce = FMath::Max(0, Data.Bounce + Upgrades.Bounce);
	Data.DamageRadius = FMath::Max(0.f, Data.DamageRadius + Upgrades.DamageRadius);

	// Both lists join the type's own entries before the delta is spread below, so each appended
	// entry receives it too.
	Data.Damage.Append(OwnerGun->AdditionalBulletDamage);
	Data.Damage.Append(Upgrades.DamageList);
	Data.SizeDamageModifier.Append(Upgrades.SizeDamageModifier);
	Data.DamageMultiplier = FMath::Max(1e-8f, DamageMultiplier * Upgrades.DamageModifier);
	ApplyUpgradeColor(Data, Upgrades);
	// Disabled means the upgrade has no say: it can switch tracking on or change its mode, but not
	// turn off the tracking of a bullet type.
	if (Upgrades.TargetTrackingMode != EBulletTargetTrackingMode::Disabled)
	{
		Data.TargetTrackingMode = Upgrades.TargetTrackingMode;
	}
	// For a factor of 2, damage 10 and delta 4, the entry becomes 10 + 4 / 2 = 12, and the hit
	// deals 2 x 12 = 24, which is 2 x 10 + 4. DamageMultiplier must therefore be final before this
	// loop.
	if (Data.DamageMultiplier != 1.f || Upgrades.DamageDelta != 0.f)
	{
		// The bullet scales its entries by the description's factor at each hit: the entries take
		// only the delta, as its share before that factor (the factor is at least 1e-8), so a hit
		// deals factor x damage + delta, floored at 0, and not the factor twice.
		for (FBulletDamage& Entry : Data.Damage)
		{
			Entry.Damage = FMath::Max(0.f, Entry.Damage + Upgrades.DamageDelta / Data.DamageMultiplier);
		}
	}
	FillIdentity(Data, OwnerGun);

	ACorvainCharacter* Character = OwnerGun->CachedOwnerCharacter;
	if (IsValid(Character))
	{
		for (const UMetaModifierComponent* Modifier : Character->GetMetaModifiers())
		{
			// Modifiers do not add up: each one with the flag overwrites the values of the one
			// before. With radii of 200 and 350 in that order, the bullet gets 350.
			if (IsValid(Modifier) && Modifier->BulletsExplodeUponDeath)
			{
				Data.bExplodeOnDeath = true;
				Data.ExplodeVfx = Modifier->BulletsExplodeUponDeathVfx;
				Data.ExplosionDamageRadius = Modifier->BulletsExplodeUponDeathRadius;
				Data.ExplodeDamageMultiplier = Modifier->BulletsExplodeUponDeathDamageMultiplier;
			}
		}
	}
	// The level stays 0 for an owner that is no player character, and such bullets keep the
	// priority of their type.
	OutProficiencyLevel = 0;
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(Character))
	{
		Data.Priority = 1;
		OutProficiencyLevel = Player->ProficiencyComponent->Level;
	}
}

void UGunBarrel::SpawnBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	UClass* BulletClass = IsValid(OwnerGun) ? OwnerGun->Bullet.Get() : nullptr;
	ABulletManager* Manager = BulletClass != nullptr ? ABulletManager::Get(this) : nullptr;
	// The class check has to precede GetDefault below, which treats the class's default object as
	// a bullet type without testing it.
	if (BulletClass == nullptr || !BulletClass->IsChildOf(UBulletType::StaticClass()) || !IsValid(Manager))
	{
		return;
	}
	// The after-barrel modifiers bend every bullet; the debug switch leaves them alone.
	FRotator BulletRot = FiringAimDirection.Rotation();
	for (UGunFiringRotModifier* Modifier : OwnerGun->FiringRotModifiers)
	{
		if (IsValid(Modifier) && !Modifier->IsBeforeBarrel())
		{
			// Each modifier receives the rotation the previous one left, so their order in the
			// array matters. Only the direction is bent; FiringRot goes to the manager unchanged.
			Modifier->ModifyShootingRot(BulletRot);
		}
	}
	const FVector Direction = BulletRot.Vector();

	FBulletStreamRequest Request;
	FBulletSpawnData& Data = Request.SpawnData;
	Data = GetDefault<UBulletType>(BulletClass)->SpawnData;
	int32 ProficiencyLevel = 0;
	BuildBulletSpawnData(Data, DamageMultiplier, bIsLockedOn, ProficiencyLevel);

	const FGunUpgrades& Upgrades = OwnerGun->ActiveUpgrades;
	if (const UBulletPatternType* Pattern = ChoosePattern(Upgrades, OwnerGun))
	{
		Request.Pattern = const_cast<UBulletPatternType*>(Pattern);
		Manager->SpawnBulletStream(Request, FiringPos, FiringRot, Direction, Upgrades.BulletPatternModifier);
	}
	else
	{
		Manager->SpawnBullet(Data, FiringPos, FiringRot, Direction);
	}
	// Runs after BuildBulletSpawnData because it copies the identity from Data, and it uses the
	// same bent direction as the main bullet.
	SpawnProficiencyExtra(Data, FiringPos, FiringRot, Direction, bIsLockedOn, ProficiencyLevel);
}

void UGunBarrel::SpawnProficiencyExtra(const FBulletSpawnData& Main, const FVector& FiringPos, const FRotator& FiringRot, const FVector& Direction, bool bIsLockedOn, int32 ProficiencyLevel) const
{
	const FGunUpgrades& Upgrades = OwnerGun->ActiveUpgrades;
	UClass* ExtraBullet = Upgrades.ProficiencyBullet.Get();
	UClass* ExtraPattern = Upgrades.ProficiencyBulletPattern.Get();
	if (ExtraBullet == nullptr && ExtraPattern == nullptr)
	{
		return;
	}
	// A pattern without a bullet type has nothing to spawn from.
	if (ExtraBullet == nullptr || !ExtraBullet->IsChildOf(UBulletType::StaticClass()))
	{
		return;
	}
	ABulletManager* Manager = ABulletManager::Get(this);
	if (!IsValid(Manager))
	{
		return;
	}
	FBulletStreamRequest Request;
	FBulletSpawnData& Extra = Request.SpawnData;
	// The extra starts from its own type's defaults and takes only motion, colour, lock-on and
	// identity from the shot. Its damage, size, piercing and bounce stay those of its type,
	// untouched by the upgrades.
	Extra = GetDefault<UBulletType>(ExtraBullet)->SpawnData;
	Extra.bIsLockedOn = bIsLockedOn;
	ApplyUpgradeMotion(Extra, Upgrades);
	Extra.TrackingTarget = Main.TrackingTarget;
	Extra.Source = Main.Source;
	Extra.SourceClass = Main.SourceClass;
	Extra.Instigator = Main.Instigator;
	Extra.InstigatorClass = Main.InstigatorClass;
	Extra.InstigatorActor = Main.InstigatorActor;
	Extra.InstigatorActorClass = Main.InstigatorActorClass;
	Extra.FiringEventId = Main.FiringEventId;
	ApplyUpgradeColor(Extra, Upgrades);
	if (ExtraPattern != nullptr && ExtraPattern->IsChildOf(UBulletPatternType::StaticClass()))
	{
		Request.Pattern = GetMutableDefault<UBulletPatternType>(ExtraPattern);
		FBulletPatternModifier Modifier;
		// The owner's proficiency level becomes the bullet count of the modifier, so level 3
		// passes 3 and an owner that is no player passes 0. Without a pattern, one bullet is
		// spawned whatever the level.
		Modifier.BulletCount = ProficiencyLevel;
		Manager->SpawnBulletStream(Request, FiringPos, FiringRot, Direction, Modifier);
	}
	else
	{
		Manager->SpawnBullet(Extra, FiringPos, FiringRot, Direction);
	}
}
