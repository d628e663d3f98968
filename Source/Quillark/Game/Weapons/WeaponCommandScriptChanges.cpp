// The weapon script's bullet changes, settings and retargets.
#include "Game/Weapons/WeaponCommandScript.h"

#include "CommandScriptManager.h"
#include "Components/SceneComponent.h"
#include "Math/NumericLimits.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/WeaponCommandScriptRunner.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"

// Bullet changes: each reads its operands, draws its variances, then acts on the runner's
// current bullet (none: nothing more happens).

namespace
{
	using FRunner = FWeaponCommandScriptRunner;

	// Returns an offset between -Variance and +Variance: a variance of 10 and a fraction of 0.75
	// give 10 * (1.5 - 1) = 5. Each call takes one number from the runner's stream, so adding,
	// dropping or reordering calls changes later draws.
	float Vary(FRunner& Runner, float Variance) { return Variance * (2.f * Runner.Rnd.GetFraction() - 1.f); }
	// Adds the half that the compile side leaves out for spaces: 2 is converted from 2.5.
	EWeaponScriptSpaceDesc SpaceLane(float Value) { return static_cast<EWeaponScriptSpaceDesc>(static_cast<uint8>(WeaponScriptLaneInt(Value + 0.5f) & 0xFF)); }

	// The order of operands matters for Sub and Div: Current 10 and Value 4 give 6 and 2.5.
	float Arithmetic(int32 Kind, float Current, float Value)
	{
		switch (Kind)
		{
		case static_cast<int32>(EWeaponScriptArithmetic::Replace):
			return Value;
		case static_cast<int32>(EWeaponScriptArithmetic::Add):
			return Current + Value;
		case static_cast<int32>(EWeaponScriptArithmetic::Sub):
			return Current - Value;
		case static_cast<int32>(EWeaponScriptArithmetic::Mul):
			return Current * Value;
		case static_cast<int32>(EWeaponScriptArithmetic::Div):
			// A divisor of zero or less gives 0, so no infinite result can reach the bullet from a
			// division by zero.
			return Value > 0.f ? Current / Value : 0.f;
		default:
			// An unknown kind keeps the current value, yet the caller still passes it on as a
			// change.
			return Current;
		}
	}

	// Sets the bullet's size at once or queues it as a timed change.
	void ChangeSize(FBulletInstance& Bullet, float NewRadius, float Duration)
	{
		// A variance can push the duration below zero: 0.2 with a variance of 0.5 and a fraction
		// of 0 becomes -0.3, which counts as an immediate change.
		if (Duration > 0.f)
		{
			// The queue takes vectors, so the radius travels in X. The start value is the radius
			// at this moment.
			Bullet.QueueChange(EBulletChangeType::CollisionRadius, FVector(Bullet.SpawnData.CollisionRadius, 0.f, 0.f), FVector(NewRadius, 0.f, 0.f), Duration);
			return;
		}
		Bullet.SpawnData.CollisionRadius = NewRadius;
	}

	// The players a bullet may aim at, in the game state's order.
	void GetLivePlayers(const UWorld* World, TArray<APlayerCharacter*>& Out)
	{
		// Without a world or game state Out stays as it was. Players are appended and Out is not
		// cleared, so callers pass an empty array.
		const AGameStateBase* GameState = World ? World->GetGameState() : nullptr;
		if (!GameState)
		{
			return;
		}
		for (const APlayerState* PlayerState : GameState->PlayerArray)
		{
			// A player state can exist without a pawn, or with a pawn of another class; both give
			// null here and are skipped below.
			APlayerCharacter* Player = PlayerState && !PlayerState->IsSpectator() ? Cast<APlayerCharacter>(PlayerState->GetPawn()) : nullptr;
			if (IsValid(Player) && Player->GetHealthComponent()->IsAlive())
			{
				Out.Add(Player);
			}
		}
	}

	FVector RootLocation(const AActor* Actor)
	{
		// A missing actor or root component yields the world origin, not an error, so callers
		// check the actor first where that matters.
		const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	FVector RandomUnitVector(FRunner& Runner)
	{
		// Draws points in a cube until one falls inside the unit ball, which keeps all directions
		// equally likely; scaling cube points directly would favour the corners. Fractions 0.9,
		// 0.9, 0.9 give (0.8, 0.8, 0.8) with a squared size of 1.92 and are drawn again.
		for (;;)
		{
			// Separate statements fix the order of the draws; as arguments of one constructor
			// call, their order would be up to the compiler.
			const float X = 2.f * Runner.Rnd.GetFraction() - 1.f;
			const float Y = 2.f * Runner.Rnd.GetFraction() - 1.f;
			const float Z = 2.f * Runner.Rnd.GetFraction() - 1.f;
			const FVector Vector(X, Y, Z);
			const float SizeSquared = Vector.SizeSquared();
			// The lower bound rejects points so near the centre that dividing by their length
			// would be unreliable.
			if (SizeSquared <= 1.f && SizeSquared >= 1e-4f)
			{
				return Vector * (1.f / FMath::Sqrt(SizeSquared));
			}
		}
	}

	void RunAimAt(FRunner& Runner, FBulletInstance* Bullet, const FVector4& Operands)
	{
		// The caller has already consumed the operand token, so leaving here does not disturb the
		// token position.
		if (!Bullet)
		{
			return;
		}
		const int32 Target = WeaponScriptLaneInt(Operands.Y);
		const AActor* TargetActor = nullptr;
		if (Target == static_cast<int32>(EWeaponScriptBulletTarget::Homing))
		{
			// Homing aims at the root of the actor that owns the tracked component, not at the
			// component itself.
			const USceneComponent* Homing = Bullet->SpawnData.TrackingTarget.Get();
			TargetActor = Homing ? Homing->GetOwner() : nullptr;
		}
		else
		{
			TArray<APlayerCharacter*> Players;
			GetLivePlayers(Runner.Context.Manager.IsValid() ? Runner.Context.Manager->GetWorld() : nullptr, Players);
			if (Players.Num() == 0)
			{
				return;
			}
			if (Target == static_cast<int32>(EWeaponScriptBulletTarget::RndPlayer))
			{
				// The Min keeps the index inside the array should the product convert to Num
				// itself.
				TargetActor = Players[FMath::Min(WeaponScriptLaneInt(Runner.Rnd.GetFraction() * Players.Num()), Players.Num() - 1)];
			}
			else
			{
				// Each target kind other than Homing and RndPlayer ends here and takes the nearest
				// player; at equal distance the earlier one in the list stays.
				float Best = TNumericLimits<float>::Max();
				for (const APlayerCharacter* Player : Players)
				{
					const float DistanceSquared = FVector::DistSquared(RootLocation(Player), Bullet->Position);
					if (DistanceSquared < Best)
					{
						Best = DistanceSquared;
						TargetActor = Player;
					}
				}
			}
		}
		// Reached with null when a homing bullet has no live tracking target; the bullet then
		// keeps its course.
		if (!TargetActor)
		{
			return;
		}
		// Scaling a unit vector puts the aim point at the full error distance: 100 means 100 units
		// from the root, not up to 100. The random numbers are drawn even when the error is 0.
		Bullet->AimAt(RootLocation(TargetActor) + RandomUnitVector(Runner) * Operands.X, Operands.Z);
	}
}

// Expects the opcode to be consumed and the runner to stand on the first operand. Operands and
// variance draws come before the check for a bullet, so a missing bullet leaves the token position
// and random stream where a present one would.
void UWeaponCommandScript::RunBulletChange(int32 Opcode, FWeaponCommandScriptRunner& Runner)
{
	// Plain and variance opcodes alternate from BulletChangeGravity on, so an odd distance means
	// the variance form. The scalar cases below use this flag too and must therefore also start at
	// an even distance.
	const bool bVariance = ((Opcode - WeaponScriptOpcode::BulletChangeGravity) % 2) == 1;
	// The range takes in the variance form of the last family, and every opcode inside it is read
	// as a vector change, so no other kind may be numbered between these bounds.
	if (Opcode >= WeaponScriptOpcode::BulletChangeGravity && Opcode <= WeaponScriptOpcode::BulletChangeAccelerationDirection + 1)
	{
		// Maps both forms to the plain opcode: gravity + 3 has remainder 1 and becomes gravity +
		// 2.
		const int32 Family = Opcode - (bVariance ? 1 : 0);
		FVector Value = Runner.GetNextAndAdvance().ToVector();
		const FVector Second = Runner.GetNextAndAdvance().ToVector();
		const EWeaponScriptSpaceDesc Space = SpaceLane(Second.X);
		float Duration = Second.Y;
		if (bVariance)
		{
			const FVector4 Variance = Runner.GetNextAndAdvance().ToVector4();
			// Duration is drawn first, then Z, Y and X. Another order would give different shots
			// from the same random stream.
			Duration += Vary(Runner, Variance.W);
			Value.Z += Vary(Runner, Variance.Z);
			Value.Y += Vary(Runner, Variance.Y);
			Value.X += Vary(Runner, Variance.X);
		}
		FBulletInstance* Bullet = Runner.GetCurrentBullet();
		if (!Bullet)
		{
			return;
		}
		// Variance has been added by now, so its offsets lie along the axes of the script's chosen
		// space and are converted with the value.
		const FVector V = Runner.ConvertDirectionSpace(Value, Space);
		// The vector is already in world space, so the bullet is told to take it as absolute and
		// not convert it again.
		constexpr EBulletDirectionType World = EBulletDirectionType::Absolute;
		switch (Family)
		{
		case WeaponScriptOpcode::BulletChangeGravity:
			Bullet->ChangeGravity(V, World, Duration);
			break;
		case WeaponScriptOpcode::BulletChangeVelocity:
			Bullet->ChangeVelocity(V, World, Duration);
			break;
		case WeaponScriptOpcode::BulletChangeAcceleration:
			Bullet->ChangeAcceleration(V, World, Duration);
			break;
		case WeaponScriptOpcode::BulletChangeDirection:
			Bullet->ChangeDirection(FBulletInstance::SafeUnit(V), World, Duration);
			break;
		// Within this range the one family left is BulletChangeAccelerationDirection.
		default:
			Bullet->ChangeAccelerationDirection(FBulletInstance::SafeUnit(V), World, Duration);
			break;
		}
		return;
	}
	switch (Opcode)
	{
	case WeaponScriptOpcode::BulletChangeSpeed:
	case WeaponScriptOpcode::BulletChangeSpeed + 1:
	case WeaponScriptOpcode::BulletChangeSize:
	case WeaponScriptOpcode::BulletChangeSize + 1:
	case WeaponScriptOpcode::BulletChangeDamageMultiplier:
	case WeaponScriptOpcode::BulletChangeDamageMultiplier + 1:
	{
		const FVector Operands = Runner.GetNextAndAdvance().ToVector();
		float Value = Operands.X;
		float Duration = Operands.Y;
		// The compile side already added the half, so none is added here.
		const int32 Kind = WeaponScriptLaneInt(Operands.Z);
		if (bVariance)
		{
			const FVector Variance = Runner.GetNextAndAdvance().ToVector();
			Value += Vary(Runner, Variance.X);
			Duration += Vary(Runner, Variance.Y);
		}
		FBulletInstance* Bullet = Runner.GetCurrentBullet();
		if (!Bullet)
		{
			return;
		}
		const int32 Family = Opcode - (bVariance ? 1 : 0);
		if (Family == WeaponScriptOpcode::BulletChangeSpeed)
		{
			// The current speed is read now, so repeated commands build on each other unless the
			// kind is Replace: two Mul changes of 0.5 without duration or variance ask for 1000,
			// 500, then 250.
			Bullet->ChangeSpeed(Arithmetic(Kind, Bullet->GetSpeed(), Value), Duration);
		}
		else if (Family == WeaponScriptOpcode::BulletChangeSize)
		{
			ChangeSize(*Bullet, Arithmetic(Kind, Bullet->SpawnData.CollisionRadius, Value), Duration);
		}
		else
		{
			Bullet->ChangeDamageMultiplier(Arithmetic(Kind, Bullet->SpawnData.DamageMultiplier, Value), Duration);
		}
		return;
	}
	case WeaponScriptOpcode::BulletRotateVelocity:
	case WeaponScriptOpcode::BulletRotateVelocity + 1:
	case WeaponScriptOpcode::BulletRotateAcceleration:
	case WeaponScriptOpcode::BulletRotateAcceleration + 1:
	{
		// Compares the opcodes directly, so the rotations do not depend on the even spacing the
		// flag above needs.
		const bool bRotationVariance = Opcode == WeaponScriptOpcode::BulletRotateVelocity + 1 || Opcode == WeaponScriptOpcode::BulletRotateAcceleration + 1;
		const FVector Axis = Runner.GetNextAndAdvance().ToVector();
		const FVector Second = Runner.GetNextAndAdvance().ToVector();
		float Duration = Second.Y;
		float Angle = Second.Z;
		if (bRotationVariance)
		{
			const FVector Variance = Runner.GetNextAndAdvance().ToVector();
			Angle += Vary(Runner, Variance.X);
			Duration += Vary(Runner, Variance.Y);
		}
		FBulletInstance* Bullet = Runner.GetCurrentBullet();
		if (!Bullet)
		{
			return;
		}
		const FVector WorldAxis = Runner.ConvertDirectionSpace(Axis, SpaceLane(Second.X));
		// Relies on the velocity pair being numbered below the acceleration pair.
		if (Opcode <= WeaponScriptOpcode::BulletRotateVelocity + 1)
		{
			Bullet->RotateVelocity(Angle, WorldAxis, EBulletDirectionType::Absolute, Duration);
		}
		else
		{
			Bullet->RotateAcceleration(Angle, WorldAxis, EBulletDirectionType::Absolute, Duration);
		}
		return;
	}
	default:
		RunBulletSetting(Opcode, Runner);
		return;
	}
}

// Each case reads its tokens before it looks at the bullet, for the same reason as in
// RunBulletChange.
void UWeaponCommandScript::RunBulletSetting(int32 Opcode, FWeaponCommandScriptRunner& Runner)
{
	switch (Opcode)
	{
	case WeaponScriptOpcode::BulletChangeTracking:
	case WeaponScriptOpcode::BulletChangeTracking + 1:
	{
		const FVector Operands = Runner.GetNextAndAdvance().ToVector();
		float StartTime = Operands.X;
		float Duration = Operands.Y;
		if (Opcode == WeaponScriptOpcode::BulletChangeTracking + 1)
		{
			const FVector Variance = Runner.GetNextAndAdvance().ToVector();
			StartTime += Vary(Runner, Variance.X);
			Duration += Vary(Runner, Variance.Y);
		}
		if (FBulletInstance* Bullet = Runner.GetCurrentBullet())
		{
			Bullet->SetTrackingWindow(StartTime, Duration, Operands.Z > 0.5f);
		}
		return;
	}
	case WeaponScriptOpcode::BulletChangeTrackingSpeed:
	case WeaponScriptOpcode::BulletChangeTrackingSpeedV2:
	case WeaponScriptOpcode::BulletChangeTrackingSpeedV2 + 1:
	{
		FVector Speeds = Runner.GetNextAndAdvance().ToVector();
		if (Opcode == WeaponScriptOpcode::BulletChangeTrackingSpeed)
		{
			// The first form passes whether there is a ramp, not its length.
			Speeds.Z = Speeds.Z != 0.f ? 1.f : 0.f;
		}
		else if (Opcode == WeaponScriptOpcode::BulletChangeTrackingSpeedV2 + 1)
		{
			// Draws in X, Y, Z order, the reverse of the vector changes.
			const FVector Variance = Runner.GetNextAndAdvance().ToVector();
			Speeds.X += Vary(Runner, Variance.X);
			Speeds.Y += Vary(Runner, Variance.Y);
			Speeds.Z += Vary(Runner, Variance.Z);
		}
		if (FBulletInstance* Bullet = Runner.GetCurrentBullet())
		{
			Bullet->SetTrackingSpeed(Speeds.X, Speeds.Y, Speeds.Z);
		}
		return;
	}
	case WeaponScriptOpcode::BulletChangeTrackingTarget:
	{
		// Cast returns null for an object of another class, and that null is passed on to the
		// bullet.
		USceneComponent* Target = Cast<USceneComponent>(Runner.GetNextAndAdvance().ToObject());
		if (FBulletInstance* Bullet = Runner.GetCurrentBullet())
		{
			Bullet->SetTrackingTarget(Target);
		}
		return;
	}
	case WeaponScriptOpcode::BulletRetarget:
		RunBulletRetarget(Runner);
		return;
	case WeaponScriptOpcode::BulletChangeLife:
	case WeaponScriptOpcode::BulletChangeMaxDistance:
	{
		const FVector Operands = Runner.GetNextAndAdvance().ToVector();
		if (FBulletInstance* Bullet = Runner.GetCurrentBullet())
		{
			if (Opcode == WeaponScriptOpcode::BulletChangeLife)
			{
				Bullet->SetLifeTime(Operands.X, Operands.Z > 0.5f);
			}
			else
			{
				Bullet->SetMaxDistance(Operands.X, Operands.Z > 0.5f);
			}
		}
		return;
	}
	case WeaponScriptOpcode::BulletAttachToGun:
	{
		const FVector Operands = Runner.GetNextAndAdvance().ToVector();
		// The owner and the bullet are both needed; the operand token has been consumed whichever
		// is missing.
		AActor* OwnerActor = Runner.GetOwnerActor();
		if (FBulletInstance* Bullet = Runner.GetCurrentBullet(); Bullet && OwnerActor)
		{
			Bullet->AttachToObject(OwnerActor, Operands.X);
		}
		return;
	}
	case WeaponScriptOpcode::BulletChangeAttachStrength:
	{
		const FVector Operands = Runner.GetNextAndAdvance().ToVector();
		if (FBulletInstance* Bullet = Runner.GetCurrentBullet())
		{
			Bullet->ChangeAttachStrength(Operands.X, Operands.Y, 0.f);
		}
		return;
	}
	case WeaponScriptOpcode::BulletAimAt:
	{
		const FVector4 Operands = Runner.GetNextAndAdvance().ToVector4();
		RunAimAt(Runner, Runner.GetCurrentBullet(), Operands);
		return;
	}
	case WeaponScriptOpcode::BulletSetGhost:
	{
		const bool bGhost = Runner.GetNextAndAdvance().ToBool();
		if (FBulletInstance* Bullet = Runner.GetCurrentBullet())
		{
			// Changes the ghost bit alone; the other bits of SecondFlags keep their values.
			Bullet->SecondFlags = bGhost ? (Bullet->SecondFlags | FBulletInstance::Second_Ghost) : (Bullet->SecondFlags & ~FBulletInstance::Second_Ghost);
		}
		return;
	}
	case WeaponScriptOpcode::BulletSetMain:
		// Get() returns null once the last spawned bullet is gone, and the bullet the runner is
		// attached to takes its place.
		Runner.MainBullet = Runner.LastSpawnedBullet.Get() ? Runner.LastSpawnedBullet : Runner.AttachedBullet;
		return;
	case WeaponScriptOpcode::BulletAttachToMainBullet:
	{
		const FVector Operands = Runner.GetNextAndAdvance().ToVector();
		FBulletInstance* Bullet = Runner.GetCurrentBullet();
		// The main bullet may have ended since it was marked, so its validity is checked at each
		// attach.
		if (Bullet && Runner.MainBullet.IsValid())
		{
			Bullet->AttachToBullet(Runner.MainBullet, Operands.X);
		}
		return;
	}
	default:
		return;
	}
}

namespace
{
	// The aim assist on the controller of the player holding the gun that runs the script.
	const UAimAssistComponent* FindGunPlayersAimAssist(const AActor* OwnerActor)
	{
		// Any failed step gives null for the rest of the chain: a gun without an owner, an owner
		// of another class or a character without a controller all mean no aim assist, and the
		// search goes on with nearby enemies.
		const AGunBase* Gun = Cast<AGunBase>(OwnerActor);
		const ACorvainCharacter* Player = IsValid(Gun) && !Gun->IsActorBeingDestroyed() ? Cast<ACorvainCharacter>(Gun->GetOwner()) : nullptr;
		const AController* Controller = IsValid(Player) ? Player->GetController() : nullptr;
		return IsValid(Controller) ? Controller->FindComponentByClass<UAimAssistComponent>() : nullptr;
	}
}

void UWeaponCommandScript::RunBulletRetarget(FWeaponCommandScriptRunner& Runner)
{
	const FVector First = Runner.GetNextAndAdvance().ToVector();
	const FVector Second = Runner.GetNextAndAdvance().ToVector();
	const FVector4 Third = Runner.GetNextAndAdvance().ToVector4();
	const bool bSnap = First.X > 0.5f;
	const float MaxDistance = First.Y;
	// Holds a cosine, so a larger value means a narrower cone.
	const float CosMax = First.Z;
	const int32 Method = WeaponScriptLaneInt(Second.X);
	const bool bIgnoreCurrent = Second.Y > 0.5f;
	const bool bPreferCurrent = Second.Z > 0.5f;
	const bool bTargetIsEnemy = Third.X > 0.5f;
	const bool bUpdateWeaponTarget = Third.Y > 0.5f;
	const bool bIgnoreBehindBounce = Third.Z > 0.5f;
	const bool bUseLastHit = Third.W > 0.5f;
	AActor* OwnerActor = Runner.GetOwnerActor();
	FBulletInstance* Bullet = Runner.GetCurrentBullet();
	// Comes after all three operand tokens are read, so returning here leaves the runner at the
	// next command.
	if (!IsValid(OwnerActor) || !Bullet)
	{
		return;
	}
	USceneComponent* Current = Bullet->SpawnData.TrackingTarget.Get();
	// Keeping a valid target ends the command, before the ignore flag, range, angle, snap and
	// weapon target update are considered.
	if (bPreferCurrent && IsValid(Current))
	{
		Bullet->SetTrackingTarget(Current);
		return;
	}
	// Stays null when nothing is to be ignored or the target's owner is not such a character;
	// comparing against null then rules out no valid candidate.
	const AActor* Excluded = bIgnoreCurrent && Current ? Cast<ACorvainCharacter>(Current->GetOwner()) : nullptr;
	FVector Origin = Bullet->Position;
	if (bUseLastHit && (Bullet->DamagedActors.Num() > 0 || Bullet->KilledCharacters.Num() > 0))
	{
		// Damaged actors take precedence over killed ones, and the first entry is used. The move
		// affects which candidates are accepted; the later scoring still measures from the bullet.
		Origin = RootLocation(Bullet->DamagedActors.Num() > 0 ? Bullet->DamagedActors[0] : Bullet->KilledCharacters[0]);
	}
	const FVector BounceNormal = Bullet->LastBounceNormal;
	// A normal close to zero gives no direction to compare with, so the bounce test is skipped.
	const bool bCheckBounce = bIgnoreBehindBounce && (FMath::Abs(BounceNormal.X) > 1e-4f || FMath::Abs(BounceNormal.Y) > 1e-4f || FMath::Abs(BounceNormal.Z) > 1e-4f);
	// The aim assist's targets are measured from the bullet when the search starts at what it hit.
	auto Accepts = [&](const USceneComponent* Candidate, const FVector& DistanceFrom) {
		const FVector Towards = Candidate->GetComponentLocation() - Origin;
		if (FVector::Dist(Candidate->GetComponentLocation(), DistanceFrom) > MaxDistance)
		{
			return false;
		}
		const FVector Unit = FBulletInstance::SafeUnit(Towards);
		// A maximum angle above about 172 degrees has a cosine below -0.99 and counts as
		// unlimited. With 0.5 (60 degrees), a candidate 45 degrees off scores about 0.71 and
		// passes, while one at 90 degrees scores 0 and fails.
		if (CosMax > -0.99f && (Unit | Bullet->Direction) < CosMax)
		{
			return false;
		}
		// Keeps candidates on the side the bounce normal points to; one exactly in the surface
		// plane scores 0 and is kept.
		return !bCheckBounce || (Unit | BounceNormal) >= 0.f;
	};
	TArray<USceneComponent*> Candidates;
	UWorld* World = OwnerActor->GetWorld();
	if (bTargetIsEnemy)
	{
		// First what the aim assist of the gun's player knows, then the enemies near the origin.
		if (const UAimAssistComponent* Assist = FindGunPlayersAimAssist(OwnerActor))
		{
			const FVector AssistFrom = bUseLastHit ? Bullet->Position : Origin;
			for (UAimAssistTargetComponent* Target : Assist->GetLiveComponents())
			{
				// Validity must come first, since the later tests call into the target. Actors in
				// the bullet's UpdateHitActors are left out, here and in the enemy search.
				const bool bSkipped = !IsValid(Target) || (bIgnoreCurrent && Target == Current) || !Target->IsAimAssistable()
					|| Bullet->UpdateHitActors.Contains(Target->GetOwner());
				if (!bSkipped && Accepts(Target, AssistFrom))
				{
					Candidates.Add(Target);
				}
			}
		}
		if (const AEnemyManager* Enemies = AEnemyManager::Get(OwnerActor))
		{
			// The query already limits by distance, but Accepts measures again to the lock-on
			// component, which need not sit where the enemy does.
			for (AEnemyBase* Enemy : Enemies->GetNearbyEnemies(Origin, MaxDistance, nullptr, false))
			{
				const bool bEligible = IsValid(Enemy) && Enemy != Excluded && !Bullet->UpdateHitActors.Contains(Enemy);
				UAimAssistTargetComponent* Target = bEligible ? Enemy->GetLockOnTargetComponent() : nullptr;
				if (IsValid(Target) && Target->IsAimAssistable() && Accepts(Target, Origin))
				{
					// A component found by both searches is listed twice, which gives it two
					// chances in a random pick and changes nothing for the scored methods.
					Candidates.Add(Target);
				}
			}
		}
	}
	else
	{
		TArray<APlayerCharacter*> Players;
		GetLivePlayers(World, Players);
		for (APlayerCharacter* Player : Players)
		{
			// Players are judged by their root component, which also becomes the tracking target.
			USceneComponent* Root = Player != Excluded ? Player->GetRootComponent() : nullptr;
			if (Root && Accepts(Root, Origin))
			{
				Candidates.Add(Root);
			}
		}
	}
	// With no candidate the bullet keeps its old target and heading, and the runner's homing
	// target stays too.
	if (Candidates.Num() == 0)
	{
		return;
	}
	USceneComponent* Chosen = nullptr;
	if (Method == static_cast<int32>(EWeaponScriptTargetingMehtod::Random))
	{
		Chosen = Candidates[FMath::Min(WeaponScriptLaneInt(Runner.Rnd.GetFraction() * Candidates.Num()), Candidates.Num() - 1)];
	}
	else
	{
		// AimAngle compares with the runner's stored aim, the other scored methods with the
		// bullet's own direction; Distance does not use the heading.
		const FVector Heading = Method == static_cast<int32>(EWeaponScriptTargetingMehtod::AimAngle) ? Runner.OrgAimRotation.GetForwardVector() : FBulletInstance::SafeUnit(Bullet->Direction);
		// Starts at the lowest finite float because scores can be negative; starting at 0 would
		// reject every distance score.
		float Best = -TNumericLimits<float>::Max();
		for (USceneComponent* Candidate : Candidates)
		{
			const FVector Towards = Candidate->GetComponentLocation() - Bullet->Position;
			// Distance is negated so that the highest score wins for all methods: 200 units score
			// -40000 and beat 300 units at -90000. Angle scores are dot products, where a smaller
			// angle scores higher.
			const float Score = Method == static_cast<int32>(EWeaponScriptTargetingMehtod::Distance) ? -Towards.SizeSquared() : (FBulletInstance::SafeUnit(Towards) | Heading);
			// On equal scores the earlier candidate stays, which puts aim-assist targets ahead of
			// nearby enemies.
			if (Score > Best)
			{
				Best = Score;
				Chosen = Candidate;
			}
		}
	}
	Bullet->SetTrackingTarget(Chosen);
	if (bSnap)
	{
		// Snapping heads from the bullet, even when the search was centred on an actor it hit.
		const FVector Towards = Chosen->GetComponentLocation() - Bullet->Position;
		const FVector Heading = Towards.SizeSquared() >= 1e-8f ? Towards.GetSafeNormal() : Towards;
		Bullet->Direction = Heading;
		// The speed is read before Velocity is overwritten, so the new velocity is the new heading
		// times the speed the bullet reports at this point.
		Bullet->Velocity = Heading * Bullet->GetSpeed();
	}
	if (bUpdateWeaponTarget)
	{
		// Stored on the runner, beyond this one bullet; it is reached only when a new target was
		// chosen.
		Runner.HomingTarget = Chosen;
	}
}
