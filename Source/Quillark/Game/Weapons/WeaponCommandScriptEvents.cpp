// The weapon script's bullet event blocks.
#include "Game/Weapons/WeaponCommandScript.h"

#include "CommandScriptManager.h"
#include "Components/SceneComponent.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Weapons/WeaponCommandScriptRunner.h"
#include "Math/RotationMatrix.h"

// Bullet events: blocks run at once in the frame of the bullet just spawned, or recorded on it
// and run by EndFrame when it nears its target, damages, kills, dies or bounces.

namespace
{
	using FTrackedBullet = FWeaponCommandScriptRunner::FTrackedBullet;

	bool DamagedThisFrame(const FBulletInstance& Bullet) { return (Bullet.Flags & FBulletInstance::Flag_DamagedThisFrame) != 0; }
	bool BouncedThisFrame(const FBulletInstance& Bullet) { return (Bullet.SecondFlags & FBulletInstance::Second_Bounced) != 0; }
}

// EventStart is the index just before the block's length token. With EventStart 10 and BlockLength
// 5, the length is token 11 and the child gets the bounds 12 and 15. The cast relies on
// CreateRunner making weapon runners.
FWeaponCommandScriptRunner* UWeaponCommandScript::StartEventBlock(FWeaponCommandScriptRunner& Parent, int32 EventStart, int32 BlockLength)
{
	const TSharedPtr<FCommandScriptRunner> Child = ACommandScriptManager::SubRunScript(Parent.Context.Manager.Get(), this, Parent, EventStart + 2, EventStart + BlockLength);
	return Child.IsValid() ? static_cast<FWeaponCommandScriptRunner*>(Child.Get()) : nullptr;
}

void UWeaponCommandScript::RunBulletEvent(int32 Opcode, FWeaponCommandScriptRunner& Runner)
{
	float Distance = 0.f;
	int32 MinHits = 0;
	int32 MaxHits = 0;
	int32 ReasonMask = 0;
	// An event's own operands stand before its block length, so they must be taken first or the
	// length would be read from the wrong token.
	switch (Opcode)
	{
	case WeaponScriptOpcode::StartBulletTargetDistanceEvent:
		Distance = Runner.GetNextAndAdvance().ToFloat();
		break;
	case WeaponScriptOpcode::StartBulletDamageActorEvent:
		MinHits = Runner.GetNextAndAdvance().ToInt();
		MaxHits = Runner.GetNextAndAdvance().ToInt();
		break;
	case WeaponScriptOpcode::StartBulletDeathEvent:
		ReasonMask = Runner.GetNextAndAdvance().ToInt();
		break;
	default:
		break;
	}
	const int32 EventStart = Runner.GetCurrentIndex();
	const int32 BlockLength = Runner.GetNextAndAdvance().ToInt();
	if (Runner.HasFault())
	{
		return;
	}
	if (BlockLength >= 2 && Opcode == WeaponScriptOpcode::StartBulletEvent)
	{
		// The child copies the runner's targets and aim, and must have them before RunNow, which
		// starts it within this call.
		if (FWeaponCommandScriptRunner* Child = StartEventBlock(Runner, EventStart, BlockLength))
		{
			Child->HomingTarget = Runner.HomingTarget;
			Child->bIgnoreTransformPitch = Runner.bIgnoreTransformPitch;
			Child->bIgnoreTransformRoll = Runner.bIgnoreTransformRoll;
			Child->MainBullet = Runner.MainBullet;
			Child->OrgAimRotation = Runner.OrgAimRotation;
			if (Runner.LastSpawnedBullet.IsValid())
			{
				// With a spawned bullet, the child's parent frame is the bullet's spawn transform,
				// and the runner's own parent frame moves up to be the child's weapon frame. The
				// script position and rotation are not handed over.
				Child->ParentTransform = Runner.LastSpawnedTransform;
				Child->WeaponTransform = Runner.ParentTransform;
				Child->AttachedBullet = Runner.LastSpawnedBullet;
			}
			else
			{
				// Without a spawned bullet the child goes on in the runner's own frames, with its
				// script position and rotation.
				Child->ParentTransform = Runner.ParentTransform;
				Child->WeaponTransform = Runner.WeaponTransform;
				Child->AttachedBullet = Runner.AttachedBullet;
				Child->ScriptPosition = Runner.ScriptPosition;
				Child->ScriptRotation = Runner.ScriptRotation;
			}
			Runner.Context.Manager->RunNow(*Child, 0.f);
		}
	}
	const FBulletInstance* Last = Runner.LastSpawnedBullet.Get();
	// Recording needs a live bullet and a start index that fits the uint16 slot, so a block
	// starting beyond 65535 is not recorded.
	if (BlockLength >= 2 && Opcode != WeaponScriptOpcode::StartBulletEvent && Last && Last->IsAlive() && EventStart <= MAX_uint16)
	{
		const FTrackedBullet::ETrackedReason Reason = Opcode == WeaponScriptOpcode::StartBulletTargetDistanceEvent ? FTrackedBullet::TargetDistance
			: Opcode == WeaponScriptOpcode::StartBulletDamageActorEvent											? FTrackedBullet::DamageActor
			: Opcode == WeaponScriptOpcode::StartBulletKillActorEvent											? FTrackedBullet::KillActor
			: Opcode == WeaponScriptOpcode::StartBulletDeathEvent												? FTrackedBullet::Death
																												: FTrackedBullet::Bounce;
		FTrackedBullet& Entry = Runner.AddTrackedBullet(Runner.LastSpawnedBullet, Reason, static_cast<uint16>(EventStart));
		if (Reason == FTrackedBullet::TargetDistance)
		{
			// Squared once here so that EndFrame can compare squared distances without a root: 500
			// is stored as 250000.
			Entry.TriggerDistanceSquared = Distance * Distance;
		}
		else if (Reason == FTrackedBullet::DamageActor)
		{
			Entry.HitsToSkip = static_cast<int16>(FMath::Clamp(MinHits, -32768, 32767));
			Entry.HitsLeft = static_cast<int16>(FMath::Clamp(MaxHits, -32768, 32767));
		}
		else if (Reason == FTrackedBullet::Death)
		{
			Entry.DeathReasonMask = static_cast<uint8>(ReasonMask & 0xFF);
		}
	}
	// Steps over the block whether it was run, recorded or refused, so the parent does not execute
	// the event's commands as its own.
	Runner.Advance(BlockLength);
}

namespace
{
	// A recorded block of Entry's bullet, as a child that starts in the bullet's frame.
	struct FEventBlockRunner
	{
		UWeaponCommandScript& Script;
		FWeaponCommandScriptRunner& Parent;

		void Run(const FTrackedBullet& Entry, FTrackedBullet::ETrackedReason Reason, const FBulletInstance& Bullet) const;
	};
}

// Checks each tracked bullet's slots in a fixed order: distance, damage, bounce, kills, death. A
// slot holds the block's start index, and 0 means no block. The runner stays in Wait while bullets
// are tracked, even after its own commands are done.
ECommandScriptStatus UWeaponCommandScript::EndFrame(FCommandScriptRunner& BaseRunner)
{
	FWeaponCommandScriptRunner& Runner = static_cast<FWeaponCommandScriptRunner&>(BaseRunner);
	// A weak pointer answers only a live manager.
	if (!Runner.Context.Manager.Get())
	{
		return ECommandScriptStatus::Finished;
	}
	const FEventBlockRunner Blocks{*this, Runner};
	for (int32 Index = 0; Index < Runner.TrackedBullets.Num();)
	{
		// Blocks run as children, which track bullets of their own: this runner's list holds still.
		FTrackedBullet& Entry = Runner.TrackedBullets[Index];
		FBulletInstance* Bullet = Entry.Bullet.Get();
		// A bullet that no longer resolves or is not alive loses its entry without running a
		// block. The death block therefore depends on seeing the bullet while it is dying but
		// still alive.
		bool bRemove = !Bullet || !Bullet->IsAlive();
		bool bSpent = false;
		if (!bRemove)
		{
			const bool bDead = Bullet->IsDying();
			if (Entry.EventStarts[FTrackedBullet::TargetDistance] != 0 && !bDead)
			{
				const USceneComponent* Target = Bullet->SpawnData.TrackingTarget.Get();
				if (IsValid(Target) && FVector::DistSquared(Target->GetComponentLocation(), Bullet->Position) < Entry.TriggerDistanceSquared)
				{
					Blocks.Run(Entry, FTrackedBullet::TargetDistance, *Bullet);
					// The distance block runs once; the entry goes with it unless another slot is
					// still in use.
					Entry.EventStarts[FTrackedBullet::TargetDistance] = 0;
					bSpent |= !Entry.HasAnySlot();
				}
			}
			// Counts frames with damage, not actors hit. With HitsToSkip 1 and HitsLeft 3, the
			// first such frame only lowers them to 0 and 2, the second and third run the block,
			// and then the slot is cleared. Skipped frames use up HitsLeft too.
			if (Entry.EventStarts[FTrackedBullet::DamageActor] != 0 && DamagedThisFrame(*Bullet))
			{
				if (Entry.HitsToSkip > 0)
				{
					--Entry.HitsToSkip;
				}
				else if (Entry.HitsLeft > 0)
				{
					Blocks.Run(Entry, FTrackedBullet::DamageActor, *Bullet);
				}
				if (--Entry.HitsLeft <= 0)
				{
					Entry.EventStarts[FTrackedBullet::DamageActor] = 0;
					bSpent |= !Entry.HasAnySlot();
				}
			}
			if (Entry.EventStarts[FTrackedBullet::Bounce] != 0 && BouncedThisFrame(*Bullet))
			{
				Blocks.Run(Entry, FTrackedBullet::Bounce, *Bullet);
			}
			if (Entry.EventStarts[FTrackedBullet::KillActor] != 0)
			{
				// One run for each entry in KilledCharacters, so two kills run the block twice.
				for (int32 Kill = 0; Kill < Bullet->KilledCharacters.Num(); ++Kill)
				{
					Blocks.Run(Entry, FTrackedBullet::KillActor, *Bullet);
				}
			}
			if (Entry.EventStarts[FTrackedBullet::Death] != 0)
			{
				// A matching reason runs the block on death and then drops the entry. It also runs
				// when the bullet is damaged but not dying, and then the entry stays.
				const bool bReasonMatches = (Bullet->KillReason & Entry.DeathReasonMask) != 0;
				if (bDead && bReasonMatches)
				{
					Blocks.Run(Entry, FTrackedBullet::Death, *Bullet);
					bRemove = true;
				}
				else if (!bDead && DamagedThisFrame(*Bullet) && bReasonMatches)
				{
					Blocks.Run(Entry, FTrackedBullet::Death, *Bullet);
				}
			}
			else if (bDead)
			{
				// With no death block to wait for, a dying bullet's entry goes once the blocks
				// above have had their turn.
				bRemove = true;
			}
		}
		if (bRemove || bSpent)
		{
			// The last entry moves into this place, so Index must not advance or that entry would
			// be missed this frame.
			Runner.TrackedBullets.RemoveAtSwap(Index);
			continue;
		}
		++Index;
	}
	const ECommandScriptStatus Base = Super::EndFrame(BaseRunner);
	return Base == ECommandScriptStatus::Finished && Runner.TrackedBullets.Num() == 0 ? ECommandScriptStatus::Finished : ECommandScriptStatus::Wait;
}

void FEventBlockRunner::Run(const FTrackedBullet& Entry, FTrackedBullet::ETrackedReason Reason, const FBulletInstance& Bullet) const
{
	const int32 EventStart = Entry.EventStarts[Reason];
	// Only the start index is recorded; the length is read again from the program, one token after
	// it.
	const int32 BlockLength = Parent.GetTokenAt(EventStart + 1).ToInt();
	FWeaponCommandScriptRunner* Child = BlockLength >= 2 ? Script.StartEventBlock(Parent, EventStart, BlockLength) : nullptr;
	if (!Child)
	{
		return;
	}
	Child->HomingTarget = Parent.HomingTarget;
	Child->bIgnoreTransformPitch = Parent.bIgnoreTransformPitch;
	Child->bIgnoreTransformRoll = Parent.bIgnoreTransformRoll;
	Child->MainBullet = Parent.MainBullet;
	Child->WeaponTransform = Parent.WeaponTransform;
	Child->OrgAimRotation = Parent.OrgAimRotation;
	// Takes the bullet's position and direction as they are now, not as they were at its spawn. X
	// points along the flight and Z stays as near the parent's up as it can.
	Child->ParentTransform = FTransform(FRotationMatrix::MakeFromXZ(Bullet.Direction, Parent.GetParentUp()).ToQuat(), Bullet.Position);
	Child->HitNormal = Bullet.LastBounceNormal;
	Child->AttachedBullet = Entry.Bullet;
	// A death or kill block runs to its end though its bullet is gone.
	Child->bStopWithOwner = Reason == FTrackedBullet::TargetDistance;
	Parent.Context.Manager->RunNow(*Child, 0.f);
}
