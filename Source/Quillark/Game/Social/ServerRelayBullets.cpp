// Bullets and patterns a player's machine fires for something the host must see everywhere (a
// meta-modifier's bullets, a difficulty event's at an enemy the player hit or killed): the host
// checks a client's request against what its pawn can fire or its own difficulty data lists,
// then every machine spawns them.
#include "Game/Social/ServerRelay.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletPatternTypes.h"
#include "Game/Bullets/BulletStreamRequest.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Components/DifficultyManagerComponent.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Enemies/DataAsset_Difficulty.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Weapons/ModularGun.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// Classes are compared exactly, so a subclass of the event's bullet does not match. A null
	// Pattern matches an event with any pattern or none. A null Bullet would match an event that
	// has no bullet set, so callers rule that out first.
	bool FiresClass(const FMetaModifierBulletEvent& Event, const UClass* Bullet, const UClass* Pattern)
	{
		return Event.Bullet.Get() == Bullet && (Pattern == nullptr || Event.BulletPattern.Get() == Pattern);
	}

	// Whether a bullet event of one of the pawn's connected meta-modifiers fires the bullet (and
	// the pattern, when one is asked for).
	bool IsFiredByConnectedModifier(const APawn& Pawn, const UClass* Bullet, const UClass* Pattern)
	{
		const ACorvainCharacter* Character = Cast<ACorvainCharacter>(&Pawn);
		const UMetaModifierConnectionComponent* Connection = Character != nullptr ? Character->GetMetaModifierConnection() : nullptr;
		// A pawn that is not an ACorvainCharacter ends here too, because the cast gives null and
		// Connection stays null.
		if (Connection == nullptr || Bullet == nullptr)
		{
			return false;
		}
		for (const UMetaModifierBaseComponent* Base : Connection->ConnectedMetaModifiers)
		{
			const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Base);
			// The cast turns a null entry or another kind of base component into null, and IsValid
			// then drops it along with components being destroyed. One matching event out of kill,
			// enemy hit or owner hit is enough.
			if (IsValid(Modifier) && (FiresClass(Modifier->EnemyKillBulletEvent, Bullet, Pattern) || FiresClass(Modifier->EnemyHitBulletEvent, Bullet, Pattern) ||
					FiresClass(Modifier->OwnerHitBulletEvent, Bullet, Pattern)))
			{
				return true;
			}
		}
		return false;
	}

	// Whether one of the controller's guns fires the bullet (and the pattern, when one is asked
	// for).
	bool IsFiredBy(const AController& Sender, const APawn& Pawn, const UClass* Bullet, const UClass* Pattern)
	{
		for (TActorIterator<AModularGun> It(Sender.GetWorld()); It; ++It)
		{
			const AModularGun* Gun = *It;
			// A gun counts whether its owner chain leads to the controller or to the pawn, so both
			// are tried before it is skipped.
			if (!Gun->IsOwnedBy(&Sender) && !Gun->IsOwnedBy(&Pawn))
			{
				continue;
			}
			// A gun whose current bullet differs from its original one is accepted for either, but
			// the pattern below is compared only with the gun's current one.
			const bool bBullet = Gun->Bullet.Get() == Bullet || Gun->OriginalBulletType.Get() == Bullet;
			if (bBullet && (Pattern == nullptr || Gun->BulletPattern.Get() == Pattern))
			{
				return true;
			}
		}
		return false;
	}

	// The most bullets a second the controller's guns fire together, at least one.
	float PeakRate(const AController& Sender, const APawn& Pawn)
	{
		float Rate = 0.f;
		for (TActorIterator<AModularGun> It(Sender.GetWorld()); It; ++It)
		{
			if (It->IsOwnedBy(&Sender) || It->IsOwnedBy(&Pawn))
			{
				// Clamping at zero keeps a negative rate from lowering the total of the other
				// guns.
				Rate += FMath::Max(It->GetPeakFireRate(), 0.f);
			}
		}
		return FMath::Max(Rate, 1.f);
	}

	// A component stands for the actor that owns it, so distance and ownership checks work for
	// both kinds of source. Null, or an object that is neither, gives null, which callers must
	// handle.
	const AActor* SourceActor(const UObject* Source)
	{
		if (const UActorComponent* Component = Cast<UActorComponent>(Source))
		{
			return Component->GetOwner();
		}
		return Cast<AActor>(Source);
	}

	// Whether the host's own difficulty data has an event of that bullet and pattern.
	bool IsDifficultyEventPair(const UObject& WorldContext, const UClass* Bullet, const UClass* Pattern)
	{
		const UDifficultyManagerComponent* Difficulty = UDifficultyManagerComponent::GetDifficultyManager(&WorldContext);
		const UDataAsset_Difficulty* Data = Difficulty != nullptr ? Difficulty->DifficultyData : nullptr;
		// Unlike the gun and modifier lookups, a missing pattern is no wildcard here: both classes
		// must be given and must sit together in one event.
		if (!IsValid(Data) || Bullet == nullptr || Pattern == nullptr)
		{
			return false;
		}
		for (const FDifficultyEvent& Event : Data->Events)
		{
			if (Event.Bullet.Get() == Bullet && Event.BulletPattern.Get() == Pattern)
			{
				return true;
			}
		}
		return false;
	}

	// An allowance of up to Rate spawns, refilled at Rate a second.
	bool TakeFromAllowance(float& Allowance, double& AllowanceTime, float Rate, double Now)
	{
		// A negative AllowanceTime marks an allowance not used yet, which starts full. Time
		// running backwards counts as zero, so it cannot drain the allowance.
		Allowance = AllowanceTime < 0.0 ? Rate : FMath::Min(Rate, Allowance + Rate * static_cast<float>(FMath::Max(Now - AllowanceTime, 0.0)));
		// The time moves on even when the spawn is refused; the fraction refilled so far is
		// already stored in Allowance, so nothing is lost or counted twice.
		AllowanceTime = Now;
		if (Allowance < 1.f)
		{
			return false;
		}
		Allowance -= 1.f;
		return true;
	}
}

FVector AServerRelay::NormaliseAimDirection(const FVector& AimDirection)
{
	const float SizeSquared = AimDirection.SizeSquared();
	// A vector already of unit length is returned untouched, which spares it the rounding of
	// another division.
	if (SizeSquared == 1.f)
	{
		return AimDirection;
	}
	// (0, 3, 4) has squared size 25 and becomes (0, 0.6, 0.8). Anything shorter than about 0.0001
	// becomes zero instead of being divided by almost nothing, and a NaN size fails the comparison
	// and also gives zero.
	return SizeSquared >= 1e-8f ? AimDirection / FMath::Sqrt(SizeSquared) : FVector::ZeroVector;
}

// Picks one of three rule sets by what fires the bullet: modifier, difficulty event, then gun. The
// first match decides, so a bullet that both a modifier and a gun fire is judged and counted as a
// modifier's, and a refusal there does not fall back to the gun rules.
bool AServerRelay::AcceptsBulletFromClient(const UObject* Source, UClass* Bullet, UClass* BulletPattern, const FVector& Location, const FRotator& Rotation,
	const FVector& AimDirection)
{
	const TCHAR* Call = TEXT("ServerSpawnBulletOrPattern");
	const AController* Sender = Cast<AController>(GetOwner());
	const APawn* Pawn = GetCallerPawn();
	if (Sender == nullptr || Pawn == nullptr)
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("no gun or modifier of the caller fires that bullet"));
		return false;
	}
	// A modifier's bullet event fires from the enemy or hitter it concerns, not from the pawn.
	if (IsFiredByConnectedModifier(*Pawn, Bullet, BulletPattern))
	{
		return AcceptsModifierBulletFromClient(Source, Location, Rotation, AimDirection);
	}
	// An enemy's bullets come only from the caller's difficulty events, which its own guns' rules
	// (an owned source) would never pass.
	if (const AEnemyBase* Enemy = Cast<AEnemyBase>(SourceActor(Source)))
	{
		return AcceptsDifficultySpawnFromClient(*Enemy, *Pawn, Bullet, BulletPattern, Location);
	}
	if (!IsFiredBy(*Sender, *Pawn, Bullet, BulletPattern))
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("no gun or modifier of the caller fires that bullet"));
		return false;
	}
	const AActor* From = SourceActor(Source);
	if (From == nullptr || (From != Pawn && !From->IsOwnedBy(Sender) && !From->IsOwnedBy(Pawn)))
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("the source is not the caller's pawn or an actor it owns"));
		return false;
	}
	// NaN needs its own test because any comparison with it is false, so the distance check alone
	// would let it through.
	if (Location.ContainsNaN() || FVector::DistSquared(Location, Pawn->GetActorLocation()) > MaxBulletSpawnReach * MaxBulletSpawnReach)
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("the spawn is beyond the caller's reach"));
		return false;
	}
	// An allowance of one second's peak fire, refilled at that rate.
	if (!TakeFromAllowance(BulletAllowance, BulletAllowanceTime, PeakRate(*Sender, *Pawn), GetWorld()->GetTimeSeconds()))
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("faster than the caller's guns fire"));
		return false;
	}
	return true;
}

bool AServerRelay::AcceptsModifierBulletFromClient(const UObject* Source, const FVector& Location, const FRotator& Rotation, const FVector& AimDirection)
{
	const TCHAR* Call = TEXT("ServerSpawnBulletOrPattern");
	const AActor* From = SourceActor(Source);
	if (Location.ContainsNaN() || AimDirection.ContainsNaN() || Rotation.ContainsNaN())
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("a modifier bullet at no place or in no direction"));
		return false;
	}
	// Distance is measured from the source actor, not the caller's pawn, so a source with no actor
	// behind it cannot be placed and is refused.
	if (!IsValid(From) || FVector::DistSquared(Location, From->GetActorLocation()) > MaxModifierBulletOffset * MaxModifierBulletOffset)
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("a modifier bullet away from its source"));
		return false;
	}
	// This allowance is separate from the guns', so a burst of modifier bullets does not use up
	// the caller's gunfire.
	if (!TakeFromAllowance(ModifierBulletAllowance, ModifierBulletAllowanceTime, MaxModifierBulletsPerSecond, GetWorld()->GetTimeSeconds()))
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("more modifier bullets than the host allows a second"));
		return false;
	}
	return true;
}

bool AServerRelay::AcceptsDifficultySpawnFromClient(const AEnemyBase& Enemy, const APawn& Pawn, UClass* Bullet, UClass* BulletPattern, const FVector& Location)
{
	const TCHAR* Call = TEXT("ServerSpawnBulletOrPattern");
	if (!IsDifficultyEventPair(*this, Bullet, BulletPattern))
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("no difficulty event of the host fires that bullet and pattern"));
		return false;
	}
	const FVector EnemyLocation = Enemy.GetActorLocation();
	// Two distances chain together: pawn to enemy here, enemy to spawn point below. Their sum
	// bounds how far from the pawn the spawn can be.
	if (FVector::DistSquared(EnemyLocation, Pawn.GetActorLocation()) > MaxDifficultySourceReach * MaxDifficultySourceReach)
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("the enemy is beyond the caller's reach"));
		return false;
	}
	if (Location.ContainsNaN() || FVector::DistSquared(Location, EnemyLocation) > MaxDifficultySpawnOffset * MaxDifficultySpawnOffset)
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("the spawn is away from its enemy"));
		return false;
	}
	if (!TakeFromAllowance(DifficultySpawnAllowance, DifficultySpawnAllowanceTime, MaxDifficultySpawnsPerSecond, GetWorld()->GetTimeSeconds()))
	{
		WarnOfRefusedCall(RefusedBulletWarning, Call, TEXT("more difficulty spawns than the host allows a second"));
		return false;
	}
	return true;
}

void AServerRelay::ServerSpawnBulletOrPattern_Implementation(UObject* Source, TSubclassOf<AActor> SourceClass, UObject* InInstigator, UClass* InstigatorClass,
	UObject* InstigatorActor, UClass* InstigatorActorClass, TSubclassOf<UBulletType> Bullet, TSubclassOf<UBulletPatternType> BulletPattern, FVector Location,
	FRotator Rotation, FVector AimDirection)
{
	UClass* BulletClass = Bullet.Get();
	UClass* SourceActorClass = SourceClass.Get();
	if (BulletClass == nullptr || !BulletClass->IsChildOf(UBulletType::StaticClass()) || SourceActorClass == nullptr ||
		!SourceActorClass->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	// A class that is not a bullet pattern is treated as no pattern, the same reading
	// ClientSpawnBulletOrPattern_Implementation gives it, so the check and the spawn agree on a
	// single bullet.
	UClass* PatternClass = BulletPattern.Get() != nullptr && BulletPattern.Get()->IsChildOf(UBulletPatternType::StaticClass()) ? BulletPattern.Get() : nullptr;
	// The order matters: calls that do not come from a remote client skip the checks and spend no
	// allowance.
	if (IsFromRemoteClient(TEXT("ServerSpawnBulletOrPattern")) && !AcceptsBulletFromClient(Source, BulletClass, PatternClass, Location, Rotation, AimDirection))
	{
		return;
	}
	// The relay that received the request is not skipped, so its own player gets the spawn through
	// this call as well.
	for (TActorIterator<AServerRelay> It(GetWorld()); It; ++It)
	{
		if (IsValid(*It))
		{
			It->ClientSpawnBulletOrPattern(Source, SourceClass, InInstigator, InstigatorClass, InstigatorActor, InstigatorActorClass, Bullet, BulletPattern, Location,
				Rotation, AimDirection);
		}
	}
}

void AServerRelay::ClientSpawnBulletOrPattern_Implementation(UObject* Source, TSubclassOf<AActor> SourceClass, UObject* InInstigator, UClass* InstigatorClass,
	UObject* InstigatorActor, UClass* InstigatorActorClass, TSubclassOf<UBulletType> Bullet, TSubclassOf<UBulletPatternType> BulletPattern, FVector Location,
	FRotator Rotation, FVector AimDirection)
{
	UClass* BulletClass = Bullet.Get();
	UClass* SourceActorClass = SourceClass.Get();
	ABulletManager* Manager = ABulletManager::Get(this);
	if (BulletClass == nullptr || !BulletClass->IsChildOf(UBulletType::StaticClass()) || SourceActorClass == nullptr ||
		!SourceActorClass->IsChildOf(AActor::StaticClass()) || Manager == nullptr)
	{
		return;
	}
	// This is a copy of the bullet class's defaults, so filling in the source and instigator below
	// leaves the shared defaults unchanged for later spawns.
	FBulletSpawnData Data = GetDefault<UBulletType>(BulletClass)->SpawnData;
	// A reference that does not resolve on this machine arrives as null; the class passed beside
	// it still tells what kind of actor fired.
	Data.Source = Cast<AActor>(Source);
	Data.SourceClass = SourceActorClass;
	Data.Instigator = InInstigator;
	Data.InstigatorClass = InstigatorClass;
	Data.InstigatorActor = Cast<AActor>(InstigatorActor);
	Data.InstigatorActorClass = InstigatorActorClass;
	const FVector Direction = NormaliseAimDirection(AimDirection);
	UClass* PatternClass = BulletPattern.Get();
	if (PatternClass != nullptr && PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
	{
		FBulletStreamRequest Request;
		// The request points at the pattern class's shared default object, not at a copy, so a
		// write through it would carry over to later streams of that pattern.
		Request.Pattern = GetMutableDefault<UBulletPatternType>(PatternClass);
		Request.SpawnData = Data;
		Manager->SpawnBulletStream(Request, Location, Rotation, Direction, FBulletPatternModifier());
		// A pattern replaces the single bullet; without this return both would spawn.
		return;
	}
	Manager->SpawnBullet(Data, Location, Rotation, Direction);
}
