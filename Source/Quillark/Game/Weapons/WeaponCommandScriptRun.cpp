// The weapon script's runner: tokens, commands and spawned bullets.
#include "Game/Weapons/WeaponCommandScript.h"

#include "CommandScriptComponentInterface.h"
#include "CommandScriptManager.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Weapons/CustomCommandScriptComponentInterface.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/WeaponCommandScriptParameters.h"
#include "Game/Weapons/WeaponCommandScriptRunner.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "Internationalization/Text.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"

// The interpreter: creation and set-up of runners, one command a step, control flow, the script
// transform, spawns and notifications. Bullet events and bullet changes have files of their own.

namespace
{
	// An unchecked cast: it holds because CreateRunner makes this runner type for the script.
	FWeaponCommandScriptRunner& AsWeaponRunner(FCommandScriptRunner& Runner) { return static_cast<FWeaponCommandScriptRunner&>(Runner); }

	int32 LaneInt(float Value) { return WeaponScriptLaneInt(Value); }

	// Reads a transform of one to three tokens. W of the first holds flags: 1 for translation, 2
	// for scale, 4 for rotation. The first token's X, Y and Z carry the translation, or the scale
	// if there is no translation. Flags 7 reads translation, scale and rotation from three tokens;
	// flags 6 reads scale and rotation from two; flags 0 reads one and gives identity. Reading
	// another number of tokens would throw off the commands after it.
	FTransform ReadTransformGroup(FCommandScriptRunner& Runner)
	{
		FTransform Result = FTransform::Identity;
		const FVector4 First = Runner.GetNextAndAdvance().ToVector4();
		const int32 Flags = LaneInt(First.W);
		if (Flags & 1)
		{
			Result.SetTranslation(FVector(First.X, First.Y, First.Z));
			if (Flags & 2)
			{
				Result.SetScale3D(Runner.GetNextAndAdvance().ToVector());
			}
		}
		else if (Flags & 2)
		{
			Result.SetScale3D(FVector(First.X, First.Y, First.Z));
		}
		if (Flags & 4)
		{
			Result.SetRotation(Runner.GetNextAndAdvance().ToQuat());
		}
		return Result;
	}

	EWeaponScriptSpaceDesc SpaceOf(int32 Value) { return static_cast<EWeaponScriptSpaceDesc>(static_cast<uint8>(Value & 0xFF)); }

	bool IsLive(const UObject* Object) { return IsValid(Object); }

	// B: the script's rotation and position in the space, at unit scale.
	FTransform ScriptBaseTransform(const FWeaponCommandScriptRunner& Runner, EWeaponScriptSpaceDesc RelativeTo)
	{
		return FTransform(Runner.ConvertRotationSpace(Runner.ScriptRotation, RelativeTo), Runner.ConvertLocationSpace(Runner.ScriptPosition, RelativeTo));
	}
}

TSharedPtr<FCommandScriptRunner> UWeaponCommandScript::CreateRunner(const FCommandScriptContext& Context, const TSharedPtr<const FCommandScriptData>& Data, int32 First,
	int32 Second)
{
	return FWeaponCommandScriptRunner::Create(Context, Data, First, Second);
}

// Sets the starting state in an order that matters: the ignore flags are in place before the aim
// is taken, the gun's target comes before the parameters can replace it, and the aim spread turns
// the rotation last.
void UWeaponCommandScript::PreRunScript(FCommandScriptRunner& BaseRunner)
{
	FWeaponCommandScriptRunner& Runner = AsWeaponRunner(BaseRunner);
	const UWeaponCommandScriptParameters* Parameters = Cast<UWeaponCommandScriptParameters>(Runner.Context.Parameters.Get());
	if (Parameters)
	{
		Runner.bIgnoreTransformPitch = Parameters->bIgnoreTransformPitch;
		Runner.bIgnoreTransformRoll = Parameters->bIgnoreTransformRoll;
	}
	Runner.UpdatePosAndAim(true, true, false, EWeaponScriptUpdatePos::All, EWeaponScriptSpaceDesc::Absolute);
	if (AGunBase* Gun = Cast<AGunBase>(Runner.GetOwnerActor()); IsLive(Gun))
	{
		Gun->FiringEventId = AGunBase::TakeNextFiringEventId();
		Runner.HomingTarget = Gun->HomingTarget;
	}
	Runner.bNewStreamOfBullets = true;
	if (Parameters)
	{
		if (Parameters->HomingTarget)
		{
			// A target in the parameters wins over the gun's.
			Runner.HomingTarget = Parameters->HomingTarget;
		}
		Runner.SpreadOnBullet = Parameters->SpreadOnBullet;
		// Multiplied on the right, so the spread is about the aim's own axes.
		Runner.ScriptRotation = Runner.ScriptRotation * Runner.Rnd.RndEllipseDir(Parameters->SpreadOnAimDirection.X, Parameters->SpreadOnAimDirection.Y, false);
	}
	else
	{
		// Missing or wrong parameters are reported but do not stop the set-up: the aim and the
		// gun's target remain.
		NotifyError(FText::FromString(TEXT("UWeaponCommandScript::PreRunScript, Parms class must be UWeaponCommandScriptParameters.")));
	}
	Super::PreRunScript(BaseRunner);
}

namespace
{
	// Whether the runner still has something to work for.
	bool PassesLivenessCheck(const FWeaponCommandScriptRunner& Runner)
	{
		// Event blocks that must outlive their bullet clear this flag, and then neither the owner
		// nor the bullet is looked at.
		if (!Runner.bStopWithOwner)
		{
			return true;
		}
		// Tells a runner that never had a bullet from one whose bullet is gone: a set ID counts as
		// attached even when the handle no longer resolves.
		const bool bHasAttached = Runner.AttachedBullet.ID != 0 || Runner.AttachedBullet.Instance.IsValid();
		const FBulletInstance* Attached = Runner.AttachedBullet.Get();
		// Asked for every token: a weak pointer answers only a live object, so it is not checked again.
		if (!Runner.Context.Owner.Get() && !Attached)
		{
			return false;
		}
		// An attached runner ends with its bullet even while the owner lives; one without a bullet
		// needs only the owner.
		return !(bHasAttached && (!Attached || !Attached->IsAlive()));
	}

	bool HasLiveManager(const FCommandScriptRunner& Runner)
	{
		return Runner.Context.Manager.Get() != nullptr;
	}
}

// Makes the same checks as ProcessToken, so a runner can also end while it is paused.
ECommandScriptStatus UWeaponCommandScript::Paused(FCommandScriptRunner& Runner)
{
	if (!HasLiveManager(Runner) || !PassesLivenessCheck(AsWeaponRunner(Runner)))
	{
		return ECommandScriptStatus::Finished;
	}
	return ECommandScriptStatus::Continue;
}

ECommandScriptStatus UWeaponCommandScript::ProcessToken(float DeltaSeconds, FCommandScriptRunner& BaseRunner)
{
	FWeaponCommandScriptRunner& Runner = AsWeaponRunner(BaseRunner);
	if (!HasLiveManager(Runner) || !PassesLivenessCheck(Runner))
	{
		return ECommandScriptStatus::Finished;
	}
	// Only a look ahead: nothing is consumed, so the base class finds its own token still unread
	// when the opcode is not one of this script's.
	const int32 Opcode = Runner.GetTokenAt(Runner.GetCurrentIndex() + 1).ToInt();
	if (Opcode < WeaponScriptOpcode::ForLoop || Opcode > WeaponScriptOpcode::Skip)
	{
		return Super::ProcessToken(DeltaSeconds, BaseRunner);
	}
	Runner.GetNextAndAdvance();
	// This and the next test route by opcode ranges, so they depend on the numeric order of the
	// opcodes. One added inside a range goes to that range's handler.
	if (Opcode >= WeaponScriptOpcode::StartBulletEvent && Opcode <= WeaponScriptOpcode::StartBulletBounceEvent)
	{
		RunBulletEvent(Opcode, Runner);
		return ECommandScriptStatus::Continue;
	}
	if (Opcode >= WeaponScriptOpcode::BulletChangeGravity && Opcode <= WeaponScriptOpcode::BulletAttachToMainBullet)
	{
		RunBulletChange(Opcode, Runner);
		return ECommandScriptStatus::Continue;
	}
	return RunCommand(Opcode, Runner);
}

ECommandScriptStatus UWeaponCommandScript::RunCommand(int32 Opcode, FWeaponCommandScriptRunner& Runner)
{
	switch (Opcode)
	{
	case WeaponScriptOpcode::ForLoop:
		// The operand token holds the first value in X and the last in Y. The counter goes on a
		// stack so that loops can nest.
		Runner.LoopCounters.Add(LaneInt(Runner.GetNextAndAdvance().ToVector4().X));
		break;
	case WeaponScriptOpcode::EndLoop:
	{
		// Opener is the index of the ForLoop's operand token, not of its opcode. Jumping there
		// resumes in the loop body without pushing a second counter.
		const int32 Opener = Runner.GetNextAndAdvance().ToInt();
		const int32 Last = LaneInt(Runner.GetTokenAt(Opener).ToVector4().Y);
		if (Runner.LoopCounters.Num() == 0)
		{
			NotifyError(FText::FromString(TEXT("UWeaponCommandScript::EndLoop, but ForLoop node is missing.")));
			return ECommandScriptStatus::Finished;
		}
		int32& Counter = Runner.LoopCounters.Last();
		// The test comes after the body and includes the last value: 0 to 3 runs four times, 3 to
		// 1 counts down and runs three times, and equal ends run once.
		if (Counter == Last)
		{
			Runner.LoopCounters.Pop();
			break;
		}
		Counter += Counter < Last ? 1 : -1;
		Runner.Goto(Opener);
		break;
	}
	case WeaponScriptOpcode::RndDelaySeconds:
	{
		const FVector4 Operands = Runner.GetNextAndAdvance().ToVector4();
		const float Duration = Operands.X;
		const float Variance = Operands.Y;
		const float Fraction = Runner.Rnd.GetFraction();
		// With a variance the wait lies around the duration: duration 2, variance 0.5 and fraction
		// 0.25 give 1.5 + 0.25 = 1.75. Without one the fraction scales the whole duration, here to
		// 0.5.
		Runner.WaitTime = Variance > 0.f ? (Duration - Variance) + Fraction * 2.f * Variance : Fraction * Duration;
		return ECommandScriptStatus::Wait;
	}
	case WeaponScriptOpcode::RandomIf:
	{
		const float Chance = Runner.GetNextAndAdvance().ToFloat();
		const int32 Target = Runner.GetNextAndAdvance().ToInt();
		// Both operands are read before the test, so a taken branch goes on right after them. A
		// chance equal to the drawn fraction still takes the branch.
		if (!(Chance >= Runner.Rnd.GetFraction()))
		{
			Runner.Goto(Target);
		}
		break;
	}
	case WeaponScriptOpcode::Else:
		// Jumps without a test, since the choice was already made at the RandomIf.
		Runner.Goto(Runner.GetNextAndAdvance().ToInt());
		break;
	case WeaponScriptOpcode::EndIf:
		break;
	case WeaponScriptOpcode::Skip:
		Runner.Advance(Runner.GetNextAndAdvance().ToInt());
		break;
	case WeaponScriptOpcode::SpawnBullet:
	case WeaponScriptOpcode::SpawnRandomBullet:
		RunSpawnBullet(Opcode, Runner);
		break;
	case WeaponScriptOpcode::SpawnEffectContainer:
	case WeaponScriptOpcode::SpawnActorFromBullet:
	case WeaponScriptOpcode::SpawnDecalAtLocation:
	case WeaponScriptOpcode::NotifySteamOfBullets:
	case WeaponScriptOpcode::SendNotification:
	case WeaponScriptOpcode::SendDamageActorNotification:
	case WeaponScriptOpcode::SendDamageActorWithBulletSpawnDataNotification:
		RunSpawnOrNotify(Opcode, Runner);
		break;
	default:
		// Opcodes not named above are handed on, and RunTransformCommand ignores those it does not
		// know.
		RunTransformCommand(Opcode, Runner);
		break;
	}
	return ECommandScriptStatus::Continue;
}

void UWeaponCommandScript::RunTransformCommand(int32 Opcode, FWeaponCommandScriptRunner& Runner)
{
	// References into the runner: the commands below change its script transform in place.
	FQuat& R = Runner.ScriptRotation;
	FVector& P = Runner.ScriptPosition;
	// ApplyLocal turns about the script's own axes, ApplyGlobal about the axes of the frame it is
	// held in. Another mode changes nothing. The position stays put, unlike in RotateTransform.
	auto ApplyRotation = [&R](const FQuat& Q, int32 Mode) {
		switch (Mode)
		{
		case static_cast<int32>(EWeaponScriptArithmeticMode::ApplyLocal):
			R = R * Q;
			break;
		case static_cast<int32>(EWeaponScriptArithmeticMode::ApplyGlobal):
			R = Q * R;
			break;
		case static_cast<int32>(EWeaponScriptArithmeticMode::Replace):
			R = Q;
			break;
		default:
			break;
		}
	};
	// With the script yawed 90 degrees, (100, 0, 0) moves the position by (0, 100, 0) in
	// ApplyLocal and by (100, 0, 0) in ApplyGlobal.
	auto ApplyPosition = [&R, &P](const FVector& Value, int32 Mode) {
		switch (Mode)
		{
		case static_cast<int32>(EWeaponScriptArithmeticMode::ApplyLocal):
			P = P + R.RotateVector(Value);
			break;
		case static_cast<int32>(EWeaponScriptArithmeticMode::ApplyGlobal):
			P = P + Value;
			break;
		case static_cast<int32>(EWeaponScriptArithmeticMode::Replace):
			P = Value;
			break;
		default:
			break;
		}
	};
	// Each call takes one draw from the runner's random source, so the order of the calls decides
	// which draw an axis gets.
	auto Between = [&Runner](float Min, float Max) { return Min + (Max - Min) * Runner.Rnd.GetFraction(); };
	switch (Opcode)
	{
	case WeaponScriptOpcode::RndConeDir:
	{
		const FVector4 Operands = Runner.GetNextAndAdvance().ToVector4();
		R = R * Runner.Rnd.RndConeDir(Operands.X, Operands.Y);
		break;
	}
	case WeaponScriptOpcode::RndEllipseDir:
	{
		const FVector4 Operands = Runner.GetNextAndAdvance().ToVector4();
		R = R * Runner.Rnd.RndEllipseDir(Operands.X, Operands.Y, Operands.Z > 0.5f);
		break;
	}
	case WeaponScriptOpcode::SetTransformRotation:
	{
		const FVector4 Operands = Runner.GetNextAndAdvance().ToVector4();
		// X is the pitch, Y the yaw and Z the roll here, unlike the lanes of
		// SetRndTransformRotation. W holds the mode.
		ApplyRotation(FRotator(Operands.X, Operands.Y, Operands.Z).Quaternion(), LaneInt(Operands.W));
		break;
	}
	case WeaponScriptOpcode::SetRndTransformRotation:
	{
		const FVector Min = Runner.GetNextAndAdvance().ToVector();
		const FVector4 Max = Runner.GetNextAndAdvance().ToVector4();
		// X is the roll, Y the pitch, Z the yaw; drawn roll, yaw, pitch.
		const float Roll = Between(Min.X, Max.X);
		const float Yaw = Between(Min.Z, Max.Z);
		const float Pitch = Between(Min.Y, Max.Y);
		ApplyRotation(FRotator(Pitch, Yaw, Roll).Quaternion(), LaneInt(Max.W));
		break;
	}
	case WeaponScriptOpcode::SetTransformPosition:
	{
		const FVector4 Operands = Runner.GetNextAndAdvance().ToVector4();
		ApplyPosition(FVector(Operands.X, Operands.Y, Operands.Z), LaneInt(Operands.W));
		break;
	}
	case WeaponScriptOpcode::SetRndTransformPosition:
	{
		const FVector Min = Runner.GetNextAndAdvance().ToVector();
		const FVector4 Max = Runner.GetNextAndAdvance().ToVector4();
		// Drawn Z, Y, X in separate statements, because C++ does not fix the order in which the
		// arguments of one call are evaluated.
		const float Z = Between(Min.Z, Max.Z);
		const float Y = Between(Min.Y, Max.Y);
		const float X = Between(Min.X, Max.X);
		ApplyPosition(FVector(X, Y, Z), LaneInt(Max.W));
		break;
	}
	case WeaponScriptOpcode::SetTransformToIdentity:
		R = FQuat::Identity;
		P = FVector::ZeroVector;
		break;
	case WeaponScriptOpcode::SetTransform:
		R = Runner.GetNextAndAdvance().ToQuat();
		P = Runner.GetNextAndAdvance().ToVector();
		break;
	case WeaponScriptOpcode::RotateTransform:
	{
		const FVector4 Operands = Runner.GetNextAndAdvance().ToVector4();
		const FQuat Q = FRotator(Operands.X, Operands.Y, Operands.Z).Quaternion();
		// Turns the whole transform about the frame's origin: a yaw of 90 degrees also carries the
		// position (100, 0, 0) to (0, 100, 0).
		R = Q * R;
		P = Q.RotateVector(P);
		break;
	}
	case WeaponScriptOpcode::PushTransform:
		Runner.TransformStack.Add(FTransform(R, P));
		break;
	case WeaponScriptOpcode::PopTransform:
		// A pop without a matching push leaves the transform as it is.
		if (Runner.TransformStack.Num() > 0)
		{
			const FTransform Saved = Runner.TransformStack.Pop();
			R = Saved.GetRotation();
			P = Saved.GetTranslation();
		}
		break;
	case WeaponScriptOpcode::UpdatePosAndAim:
	{
		const FVector4 Operands = Runner.GetNextAndAdvance().ToVector4();
		// W packs two values: the low eight bits say what to update, the next eight name the
		// space. 258 unpacks to 2 and 1.
		const int32 Packed = LaneInt(Operands.W);
		Runner.UpdatePosAndAim(Operands.X > 0.f, Operands.Y > 0.f, Operands.Z > 0.f, static_cast<EWeaponScriptUpdatePos>(static_cast<uint8>(Packed & 0xFF)),
			SpaceOf(Packed >> 8));
		break;
	}
	case WeaponScriptOpcode::MirrorRotation:
	{
		const FVector Plane = Runner.GetNextAndAdvance().ToVector();
		// The plane's normal as a pure quaternion; N * R * N mirrors the rotation in that plane.
		// With the normal (0, 1, 0) a yaw of 30 becomes -30. Normalizing takes out the normal's
		// length, and a zero normal gives identity. The position is not mirrored.
		const FQuat N(Plane.X, Plane.Y, Plane.Z, 0.f);
		R = (N * R * N).GetNormalized(1e-8f);
		break;
	}
	default:
		break;
	}
}

// Spawns one bullet at the script transform and remembers it, with its transform, for the event
// commands that follow. All operands are read before the first return, so a failed spawn still
// leaves the runner at the next command.
void UWeaponCommandScript::RunSpawnBullet(int32 Opcode, FWeaponCommandScriptRunner& Runner)
{
	UClass* Chosen = Runner.GetNextAndAdvance().ToClass();
	const EWeaponScriptSpaceDesc RelativeTo = SpaceOf(Runner.GetNextAndAdvance().ToInt());
	if (Opcode == WeaponScriptOpcode::SpawnRandomBullet)
	{
		UClass* ClassB = Runner.GetNextAndAdvance().ToClass();
		const float ProbabilityOfA = Runner.GetNextAndAdvance().ToFloat();
		// Looked up before the draw, so no random number is used when there is no bullet manager.
		ABulletManager* Probe = Runner.FindBulletManager();
		if (!IsValid(Probe))
		{
			return;
		}
		// A fraction equal to the probability picks B: at 0.3, a draw of 0.25 keeps A and 0.3
		// takes B.
		if (ProbabilityOfA <= Runner.Rnd.GetFraction())
		{
			Chosen = ClassB;
		}
	}
	ABulletManager* Bullets = Runner.FindBulletManager();
	if (!IsValid(Bullets) || Runner.HasFault() || !Chosen)
	{
		return;
	}
	AActor* OwnerActor = Runner.GetOwnerActor();
	AGunBase* Gun = Cast<AGunBase>(OwnerActor);
	if (!IsValid(Gun))
	{
		Gun = nullptr;
	}
	// The spawn data is rebuilt from the type's defaults only when the class changes. Changes made
	// to the runner's copy therefore last over repeated spawns of one class, and are lost once
	// another class is spawned.
	if (Chosen != Runner.CachedBulletClass)
	{
		Runner.CachedBulletClass = Chosen;
		Runner.SpawnData = GetDefault<UBulletType>(Chosen)->SpawnData;
		if (Gun)
		{
			Gun->SetupBulletSpawnData(Runner.SpawnData);
		}
		else
		{
			// Without a gun, the owning component may adjust the data through its interface, and
			// the damage entries are refreshed after that.
			if (const ICustomCommandScriptComponentInterface* Custom = Cast<ICustomCommandScriptComponentInterface>(Runner.Context.Owner.Get()))
			{
				Custom->SetupBulletSpawnData(Runner.SpawnData);
			}
			AGunBase::RefreshDamageEntries(Runner.SpawnData.Damage);
		}
	}
	// Set on every spawn, outside the class check, so a new homing target reaches the next bullet
	// even if its class is unchanged.
	Runner.SpawnData.TrackingTarget = Cast<USceneComponent>(Runner.HomingTarget.Get());
	const FVector Location = Runner.ConvertLocationSpace(Runner.ScriptPosition, RelativeTo);
	FQuat Rotation = Runner.ConvertRotationSpace(Runner.ScriptRotation, RelativeTo);
	// The gun hears of a stream once, at its first bullet, and gets the rotation before the bullet
	// spread. The flag is cleared even without a gun.
	if (Runner.bNewStreamOfBullets)
	{
		if (Gun)
		{
			Gun->NotifyNewStreamOfBullets(FTransform(Rotation, Location), Runner.SpawnData);
		}
		Runner.bNewStreamOfBullets = false;
	}
	// Only the local rotation is spread; ScriptRotation keeps the aim, so the spread does not
	// build up from bullet to bullet.
	Rotation = Rotation * Runner.Rnd.RndEllipseDir(Runner.SpreadOnBullet.X, Runner.SpreadOnBullet.Y, false);
	Runner.LastSpawnedTransform = FTransform(Rotation, Location);
	Runner.LastSpawnedBullet = Bullets->SpawnBullet(Runner.SpawnData, Location, Rotation);
	const FBulletInstance* Attached = Runner.AttachedBullet.Get();
	FBulletInstance* Spawned = Runner.LastSpawnedBullet.Get();
	// A child bullet does not hit again what its parent hit.
	if (Attached && Attached->IsAlive() && Attached->UpdateHitActors.Num() > 0 && Spawned && Spawned->IsAlive())
	{
		Spawned->UpdateHitActors = Attached->UpdateHitActors;
	}
}

void UWeaponCommandScript::RunSpawnOrNotify(int32 Opcode, FWeaponCommandScriptRunner& Runner)
{
	if (Opcode == WeaponScriptOpcode::NotifySteamOfBullets)
	{
		// Only marks the stream: the gun is told by the next bullet spawn. The command has no
		// operands to read.
		Runner.bNewStreamOfBullets = true;
		return;
	}
	auto BaseTransform = [&Runner](EWeaponScriptSpaceDesc RelativeTo) { return ScriptBaseTransform(Runner, RelativeTo); };
	AActor* ManagerActor = Runner.Context.Manager.Get();
	switch (Opcode)
	{
	case WeaponScriptOpcode::SpawnEffectContainer:
	{
		UClass* EffectClass = Cast<UClass>(Runner.GetNextAndAdvance().ToObject());
		const EWeaponScriptSpaceDesc RelativeTo = SpaceOf(Runner.GetNextAndAdvance().ToInt());
		if (EffectClass && !Runner.HasFault())
		{
			UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(EffectClass, BaseTransform(RelativeTo), ManagerActor, false);
		}
		break;
	}
	case WeaponScriptOpcode::SpawnActorFromBullet:
	{
		UClass* ActorClass = Runner.GetNextAndAdvance().ToClass();
		const FVector Lanes = Runner.GetNextAndAdvance().ToVector();
		// The group has a varying length and must be read before the checks, or a refused spawn
		// would leave its tokens to be taken as commands.
		const FTransform Group = ReadTransformGroup(Runner);
		UWorld* World = ManagerActor ? ManagerActor->GetWorld() : nullptr;
		if (!ActorClass || !ActorClass->IsChildOf(AActor::StaticClass()) || !World || Runner.HasFault())
		{
			break;
		}
		// The left factor applies first, so the group acts on the script's location too: a base at
		// (100, 0, 0) with a group scale of 2 and offset (0, 0, 50) ends at (200, 0, 50).
		const FTransform Transform = BaseTransform(SpaceOf(LaneInt(Lanes.X))) * Group;
		AActor* OwnerActor = Runner.GetOwnerActor();
		APawn* Instigator = OwnerActor ? OwnerActor->GetInstigator() : nullptr;
		const ESpawnActorCollisionHandlingMethod Handling = static_cast<ESpawnActorCollisionHandlingMethod>(static_cast<uint8>(LaneInt(Lanes.Y)));
		// Spawning is deferred so that the owner's interface gets the actor before FinishSpawning
		// completes it. The finish must happen even when there is no owner to tell.
		if (AActor* Spawned = World->SpawnActorDeferred<AActor>(ActorClass, Transform, OwnerActor, Instigator, Handling))
		{
			UObject* ContextOwner = Runner.Context.Owner.Get();
			if (ContextOwner && ContextOwner->GetClass()->ImplementsInterface(UCommandScriptComponentInterface::StaticClass()))
			{
				ICommandScriptComponentInterface::Execute_CommandScriptSpawnActor(ContextOwner, this, Spawned);
			}
			Spawned->FinishSpawning(Transform);
		}
		break;
	}
	case WeaponScriptOpcode::SpawnDecalAtLocation:
	{
		UMaterialInterface* Material = Cast<UMaterialInterface>(Runner.GetNextAndAdvance().ToObject());
		const FVector Lanes = Runner.GetNextAndAdvance().ToVector();
		const FTransform Group = ReadTransformGroup(Runner);
		if (!Material || !ManagerActor || Runner.HasFault())
		{
			break;
		}
		// The scale of the combined transform becomes the decal's size.
		const FTransform Transform = BaseTransform(SpaceOf(LaneInt(Lanes.X))) * Group;
		// The life span lane holds LifeSpan + 0.5, read back as it stands: a decal lives half a
		// second longer than its command says.
		UGameplayStatics::SpawnDecalAtLocation(ManagerActor, Material, Transform.GetScale3D(), Transform.GetLocation(), Transform.Rotator(), Lanes.Y);
		break;
	}
	default:
		RunNotification(Opcode, Runner);
		break;
	}
}

// Sends the script's notification events. The context set before them is cleared on each path
// after it, also when there is no bullet and nothing is sent.
void UWeaponCommandScript::RunNotification(int32 Opcode, FWeaponCommandScriptRunner& Runner)
{
	const FName Name = Runner.GetNextAndAdvance().ToName();
	const EWeaponScriptSpaceDesc RelativeTo = SpaceOf(Runner.GetNextAndAdvance().ToInt());
	const FTransform Group = ReadTransformGroup(Runner);
	if (Runner.HasFault())
	{
		return;
	}
	const FTransform Transform = ScriptBaseTransform(Runner, RelativeTo) * Group;
	SetContext(Runner.Context);
	if (Opcode == WeaponScriptOpcode::SendNotification)
	{
		// Set only around this event, so that GetBulletHitActors can find the bullet from inside
		// the handler.
		CurrentRunner = &Runner;
		ScriptNotification(Name, Transform);
		CurrentRunner = nullptr;
	}
	else if (FBulletInstance* Bullet = Runner.GetCurrentBullet())
	{
		// The list is copied: a handler may spawn or kill bullets.
		const TArray<AActor*> Damaged = Bullet->DamagedActors;
		for (AActor* Actor : Damaged)
		{
			if (Opcode == WeaponScriptOpcode::SendDamageActorNotification)
			{
				ScriptNotificationDamageActor(Name, Transform, Actor);
			}
			else if (FBulletInstance* Current = Runner.GetCurrentBullet())
			{
				// The bullet is looked up again for each actor, because an earlier handler may
				// have ended it; the actors left are then passed over.
				ScriptNotificationDamageActorWithBulletSpawnData(Name, Transform, Actor, Current->SpawnData);
			}
		}
	}
	ClearContext();
}

// Gives a copy of the current bullet's hit list. It is empty outside a SendNotification handler,
// where CurrentRunner is null, and when the runner has no bullet.
TArray<AActor*> UWeaponCommandScript::GetBulletHitActors() const
{
	const FBulletInstance* Bullet = CurrentRunner ? CurrentRunner->GetCurrentBullet() : nullptr;
	return Bullet ? Bullet->UpdateHitActors : TArray<AActor*>();
}
