/*
 * Turns a weapon script's commands into a flat list of tokens, an opcode followed by its operands.
 * Loops, ifs and bullet events nest, so their openers push a token index and source line onto
 * parallel stacks, and the matching closer pops them to write a jump target or a block length.
 * CompileScript prepares those stacks before the base compile, and PostImplementScript reports
 * blocks left open. The order and number of operands are a contract with whatever reads the list,
 * so both sides must change together.
 */
#include "Game/Weapons/WeaponCommandScript.h"

#include "EffectContainer.h"
#include "Game/Bullets/BulletType.h"
#include "GameFramework/Actor.h"
#include "Internationalization/Text.h"
#include "Materials/MaterialInterface.h"

namespace
{
	// An event's start is kept in 16 bits on the bullets it is recorded for.
	constexpr int32 MaxEventStart = 65535;
	constexpr float TransformTolerance = 1e-4f;

	const TCHAR* BlockName(UWeaponCommandScript::EBlockKind Kind)
	{
		switch (Kind)
		{
		case UWeaponCommandScript::EBlockKind::Loop:
			return TEXT("ForLoop");
		case UWeaponCommandScript::EBlockKind::If:
			return TEXT("RandomIf");
		case UWeaponCommandScript::EBlockKind::Else:
			return TEXT("Else");
		case UWeaponCommandScript::EBlockKind::Event:
			return TEXT("bullet event");
		default:
			return TEXT("block");
		}
	}

	// The half keeps whole numbers clear of rounding errors for a reader that rounds down: 3
	// travels as 3.5 and -2 as -1.5. Truncating toward zero would turn the latter into -1.
	float PlusHalf(float Value) { return Value + 0.5f; }
	float AsLane(bool bValue) { return bValue ? 1.f : 0.f; }
}

UWeaponCommandScript::UWeaponCommandScript(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	// Weapon scripts run with the bullets: the bullet manager drives group 1 every sub-step.
	TickGroup = 1;
}

// Doubles as the index the next token will get, which is how the block commands use it. Without
// compile data it is 0.
int32 UWeaponCommandScript::TokenCount() const
{
	return GetCompileData().IsValid() ? GetCompileData()->Tokens.Num() : 0;
}

void UWeaponCommandScript::AddInt(int32 Value) { AddToken(FCommandScriptToken(Value)); }
void UWeaponCommandScript::AddFloat(float Value) { AddToken(FCommandScriptToken(Value)); }
void UWeaponCommandScript::AddVector(const FVector& Value) { AddToken(FCommandScriptToken(Value)); }
void UWeaponCommandScript::AddVector4(float X, float Y, float Z, float W) { AddToken(FCommandScriptToken(FVector4(X, Y, Z, W))); }

// Overwrites a placeholder once its value is known; an index outside the list is ignored.
void UWeaponCommandScript::PatchInt(int32 TokenIndex, int32 Value)
{
	if (GetCompileData().IsValid() && GetCompileData()->Tokens.IsValidIndex(TokenIndex))
	{
		GetCompileData()->Tokens[TokenIndex] = FCommandScriptToken(Value);
	}
}

// Writes only the parts that differ from the identity, with flag 1 for translation, 2 for scale
// and 4 for rotation. The flags ride in the fourth component of each vector written. A move with a
// turn gives flags 5: one vector marked 5.1, then the rotation.
void UWeaponCommandScript::AddTransformGroup(const FTransform& Transform)
{
	const FVector Translation = Transform.GetTranslation();
	const FVector Scale = Transform.GetScale3D();
	const FQuat Rotation = Transform.GetRotation();
	int32 Flags = 0;
	if (FMath::Abs(Translation.X) > TransformTolerance || FMath::Abs(Translation.Y) > TransformTolerance || FMath::Abs(Translation.Z) > TransformTolerance)
	{
		Flags |= 1;
	}
	if (FMath::Abs(Scale.X - 1.f) > TransformTolerance || FMath::Abs(Scale.Y - 1.f) > TransformTolerance || FMath::Abs(Scale.Z - 1.f) > TransformTolerance)
	{
		Flags |= 2;
	}
	auto Exceeds = [](float X, float Y, float Z, float W) {
		return FMath::Abs(X) > TransformTolerance || FMath::Abs(Y) > TransformTolerance || FMath::Abs(Z) > TransformTolerance || FMath::Abs(W) > TransformTolerance;
	};
	// Neither the identity nor its negation (the same turn).
	if (Exceeds(Rotation.X, Rotation.Y, Rotation.Z, Rotation.W - 1.f) && Exceeds(Rotation.X, Rotation.Y, Rotation.Z, Rotation.W + 1.f))
	{
		Flags |= 4;
	}
	// The extra 0.1 keeps a slightly inexact float from truncating to the number below.
	const float Marker = static_cast<float>(Flags) + 0.1f;
	if (Flags & 1)
	{
		AddVector4(Translation.X, Translation.Y, Translation.Z, Marker);
	}
	if (Flags & 2)
	{
		AddVector4(Scale.X, Scale.Y, Scale.Z, Marker);
	}
	// With neither translation nor scale there is no vector to carry the flags, so a zero one
	// does: marked 0.1 for the identity and 4.1 for a pure rotation.
	if ((Flags & 3) == 0)
	{
		AddVector4(0.f, 0.f, 0.f, Marker);
	}
	if (Flags & 4)
	{
		AddToken(FCommandScriptToken(Rotation));
	}
}

void UWeaponCommandScript::CompileScript(const FCommandScriptContext& Context, const TSharedPtr<FCommandScriptData>& Data)
{
	// Cleared on each compile, so blocks left open by an earlier one do not leak into this one.
	OpenBlockStack.Reset();
	OpenBlockKinds.Reset();
	OpenBlockLines.Reset();
	// A bottom entry that stands for no block; PopBlock and PostImplementScript allow for it in
	// their counts.
	OpenBlockStack.Add(0);
	OpenBlockKinds.Add(EBlockKind::None);
	OpenBlockLines.Add(0);
	Super::CompileScript(Context, Data);
}

// Call this before adding the token it refers to, since callers pass TokenCount() as the index.
// The three arrays must grow and shrink together.
void UWeaponCommandScript::PushBlock(EBlockKind Kind, int32 TokenIndex)
{
	OpenBlockStack.Add(TokenIndex);
	OpenBlockKinds.Add(Kind);
	OpenBlockLines.Add(GetCurrentSourceLine());
}

// Closes the innermost block if its kind is accepted. On failure it reports, returns false and
// leaves the stacks and OutTokenIndex alone, so callers return without emitting anything.
bool UWeaponCommandScript::PopBlock(const TCHAR* Command, std::initializer_list<EBlockKind> Accepted, int32& OutTokenIndex)
{
	if (OpenBlockStack.Num() < 2)
	{
		NotifyError(FText::FromString(FString::Printf(TEXT("UWeaponCommandScript::%s, didn't find an event to end."), Command)));
		return false;
	}
	const EBlockKind Top = OpenBlockKinds.Last();
	bool bAccepted = false;
	for (const EBlockKind Kind : Accepted)
	{
		bAccepted |= Kind == Top;
	}
	if (!bAccepted)
	{
		NotifyError(FText::FromString(FString::Printf(TEXT("UWeaponCommandScript::%s cannot close the %s block opened at line %d."), Command, BlockName(Top),
			OpenBlockLines.Last())));
		return false;
	}
	OutTokenIndex = OpenBlockStack.Pop();
	OpenBlockKinds.Pop();
	OpenBlockLines.Pop();
	return true;
}

// ---- Control flow and timing

namespace
{
	// A loop's bounds travel as floats, exact only to 2^24, and every round may run in one frame
	// when the loop holds no delay: a script's loop is bounded well below both.
	constexpr int64 MaxLoopRounds = 10000;
	// A wait longer than an hour is no weapon's rhythm: a typo or an overflowing number.
	constexpr float MaxDelaySeconds = 3600.f;
}

void UWeaponCommandScript::ForLoop(int32 StartIndex, int32 LastIndex)
{
	// Counts in either direction: 3 to 1 is 3 rounds. Widening to 64 bits first keeps the
	// difference of extreme bounds from overflowing.
	const int64 Rounds = FMath::Abs(static_cast<int64>(LastIndex) - StartIndex) + 1;
	if (Rounds > MaxLoopRounds)
	{
		NotifyError(FText::FromString(FString::Printf(TEXT("ForLoop %d %d runs %lld rounds, more than %lld"), StartIndex, LastIndex, (long long)Rounds, (long long)MaxLoopRounds)));
	}
	// The tokens and the block are still written after the error, so the matching EndLoop finds
	// its opener.
	AddInt(WeaponScriptOpcode::ForLoop);
	// The opener is the index of the bounds vector added next. EndLoop stores it as its operand,
	// so the jump back needs no patching.
	PushBlock(EBlockKind::Loop, TokenCount());
	AddVector4(PlusHalf(static_cast<float>(StartIndex)), PlusHalf(static_cast<float>(LastIndex)), 0.f, 1.f);
}

void UWeaponCommandScript::EndLoop()
{
	int32 Opener = 0;
	if (!PopBlock(TEXT("EndLoop"), {EBlockKind::Loop}, Opener))
	{
		return;
	}
	AddInt(WeaponScriptOpcode::EndLoop);
	AddInt(Opener);
}

void UWeaponCommandScript::RndDelaySeconds(float Duration, float Variance)
{
	for (const TPair<const TCHAR*, float> Operand : {TPair<const TCHAR*, float>(TEXT("Duration"), Duration), TPair<const TCHAR*, float>(TEXT("Variance"), Variance)})
	{
		// A negated range test, so that NaN, for which both comparisons are false, is refused too.
		if (!(Operand.Value >= 0.f && Operand.Value <= MaxDelaySeconds))
		{
			NotifyError(FText::FromString(FString::Printf(TEXT("RndDelaySeconds: %s %g is not a number of seconds from 0 to %g"), Operand.Key, Operand.Value, MaxDelaySeconds)));
		}
	}
	AddInt(WeaponScriptOpcode::RndDelaySeconds);
	AddVector4(Duration, Variance, 0.f, 0.f);
}

void UWeaponCommandScript::RandomIf(float Chance)
{
	AddInt(WeaponScriptOpcode::RandomIf);
	AddFloat(Chance);
	PushBlock(EBlockKind::If, TokenCount());
	// Reserves the slot for the failed test's target, unknown until Else or EndIf.
	AddInt(0);
}

void UWeaponCommandScript::Else()
{
	int32 Opener = 0;
	if (!PopBlock(TEXT("Else"), {EBlockKind::If}, Opener))
	{
		return;
	}
	AddInt(WeaponScriptOpcode::Else);
	// The if-branch's failed test jumps here: the next token read is the else-branch's first.
	PatchInt(Opener, TokenCount());
	// The else-block gets its own slot for the jump past the else-branch. With the if's slot at
	// token 2 and Else at 5, slot 2 receives 6, which is also the index of this new slot.
	PushBlock(EBlockKind::Else, TokenCount());
	AddInt(0);
}

void UWeaponCommandScript::EndIf()
{
	int32 Opener = 0;
	if (!PopBlock(TEXT("EndIf"), {EBlockKind::If, EBlockKind::Else}, Opener))
	{
		return;
	}
	AddInt(WeaponScriptOpcode::EndIf);
	// The target is the index of the EndIf token itself: with EndIf at 8 the count is 9 and the
	// slot receives 8.
	PatchInt(Opener, TokenCount() - 1);
}

// ---- Random directions and the transform

void UWeaponCommandScript::RndConeDir(float MinRadius, float MaxRadius)
{
	AddInt(WeaponScriptOpcode::RndConeDir);
	AddVector4(MinRadius, MaxRadius, 0.f, 0.f);
}

void UWeaponCommandScript::RndEllipseDir(float MaxHorizontalHalfAngle, float MaxVericalHalfAngle, bool bAllowRoll)
{
	AddInt(WeaponScriptOpcode::RndEllipseDir);
	AddVector4(MaxHorizontalHalfAngle, MaxVericalHalfAngle, AsLane(bAllowRoll), 0.f);
}

void UWeaponCommandScript::SetTransformRotation(FRotator Rotator, EWeaponScriptArithmeticMode Space)
{
	AddInt(WeaponScriptOpcode::SetTransformRotation);
	AddVector4(Rotator.Pitch, Rotator.Yaw, Rotator.Roll, PlusHalf(static_cast<float>(Space)));
}

void UWeaponCommandScript::SetRndTransformRotation(FVector MinRollPicthYaw, FVector MaxRollPicthYaw, EWeaponScriptArithmeticMode Space)
{
	AddInt(WeaponScriptOpcode::SetRndTransformRotation);
	// The lower bounds take a plain vector, while the upper bounds share theirs with the space in
	// the fourth component.
	AddVector(MinRollPicthYaw);
	AddVector4(MaxRollPicthYaw.X, MaxRollPicthYaw.Y, MaxRollPicthYaw.Z, PlusHalf(static_cast<float>(Space)));
}

void UWeaponCommandScript::SetTransformPosition(FVector Position, EWeaponScriptArithmeticMode Space)
{
	AddInt(WeaponScriptOpcode::SetTransformPosition);
	AddVector4(Position.X, Position.Y, Position.Z, PlusHalf(static_cast<float>(Space)));
}

void UWeaponCommandScript::SetRndTransformPosition(FVector MinPos, FVector MaxPos, EWeaponScriptArithmeticMode Space)
{
	AddInt(WeaponScriptOpcode::SetRndTransformPosition);
	AddVector(MinPos);
	AddVector4(MaxPos.X, MaxPos.Y, MaxPos.Z, PlusHalf(static_cast<float>(Space)));
}

void UWeaponCommandScript::SetTransformToIdentity() { AddInt(WeaponScriptOpcode::SetTransformToIdentity); }

void UWeaponCommandScript::SetTransform(FTransform Transform)
{
	// Only rotation and translation are stored; the scale is dropped.
	AddInt(WeaponScriptOpcode::SetTransform);
	AddToken(FCommandScriptToken(Transform.GetRotation()));
	AddVector(Transform.GetTranslation());
}

void UWeaponCommandScript::RotateTransform(FRotator Rotator)
{
	AddInt(WeaponScriptOpcode::RotateTransform);
	AddVector4(Rotator.Pitch, Rotator.Yaw, Rotator.Roll, 0.f);
}

void UWeaponCommandScript::PushTransform() { AddInt(WeaponScriptOpcode::PushTransform); }
void UWeaponCommandScript::PopTransform() { AddInt(WeaponScriptOpcode::PopTransform); }

void UWeaponCommandScript::UpdatePosAndAim(bool Position, bool Rotation, bool ApplyDelta, EWeaponScriptUpdatePos PosRule, EWeaponScriptSpaceDesc Space)
{
	AddInt(WeaponScriptOpcode::UpdatePosAndAim);
	// Space and rule share one component: space 2 with rule 3 packs to 515 and is sent as 515.5.
	// The two can be separated as long as rule values stay below 256.
	const int32 Packed = static_cast<int32>(Space) * 256 + static_cast<int32>(PosRule);
	AddVector4(AsLane(Position), AsLane(Rotation), AsLane(ApplyDelta), PlusHalf(static_cast<float>(Packed)));
}

void UWeaponCommandScript::MirrorRotation(FVector Plane)
{
	AddInt(WeaponScriptOpcode::MirrorRotation);
	AddVector(Plane);
}

// ---- Spawning and notifications

void UWeaponCommandScript::SpawnBullet(TSubclassOf<UBulletType> ActorClass, EWeaponScriptSpaceDesc RelativeTo)
{
	// A null or unrelated class leaves the list untouched. An opcode without its operands would
	// make a reader take the following tokens for them.
	if (!ActorClass || !ActorClass->IsChildOf(UBulletType::StaticClass()))
	{
		return;
	}
	AddInt(WeaponScriptOpcode::SpawnBullet);
	AddClassToken(ActorClass.Get());
	AddInt(static_cast<int32>(RelativeTo));
}

void UWeaponCommandScript::SpawnRandomBullet(TSubclassOf<UBulletType> ActorClassA, TSubclassOf<UBulletType> ActorClassB, float ProbabilityOfA, EWeaponScriptSpaceDesc RelativeTo)
{
	if (!ActorClassA || !ActorClassA->IsChildOf(UBulletType::StaticClass()) || !ActorClassB || !ActorClassB->IsChildOf(UBulletType::StaticClass()))
	{
		return;
	}
	AddInt(WeaponScriptOpcode::SpawnRandomBullet);
	AddClassToken(ActorClassA.Get());
	AddInt(static_cast<int32>(RelativeTo));
	AddClassToken(ActorClassB.Get());
	AddFloat(ProbabilityOfA);
}

void UWeaponCommandScript::SpawnEffectContainer(TSubclassOf<AEffectContainer> EffectContainerClass, EWeaponScriptSpaceDesc RelativeTo)
{
	if (!EffectContainerClass || !EffectContainerClass->IsChildOf(AEffectContainer::StaticClass()))
	{
		return;
	}
	AddInt(WeaponScriptOpcode::SpawnEffectContainer);
	AddObjectToken(EffectContainerClass.Get());
	AddInt(static_cast<int32>(RelativeTo));
}

void UWeaponCommandScript::SpawnActorFromBullet(TSubclassOf<AActor> ActorClass, FTransform Transform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
	EWeaponScriptSpaceDesc RelativeTo)
{
	if (!ActorClass || !ActorClass->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	AddInt(WeaponScriptOpcode::SpawnActorFromBullet);
	AddClassToken(ActorClass.Get());
	// Both enums travel as floats raised by half in one vector; the third component is filler.
	AddVector(FVector(PlusHalf(static_cast<float>(RelativeTo)), PlusHalf(static_cast<float>(CollisionHandlingOverride)), 0.f));
	AddTransformGroup(Transform);
}

void UWeaponCommandScript::SpawnDecalAtLocation(UMaterialInterface* DecalMaterial, FVector DecalSize, FVector Location, FRotator Rotation, float LifeSpan,
	EWeaponScriptSpaceDesc RelativeTo)
{
	if (!DecalMaterial)
	{
		return;
	}
	AddInt(WeaponScriptOpcode::SpawnDecalAtLocation);
	AddObjectToken(DecalMaterial);
	AddVector(FVector(PlusHalf(static_cast<float>(RelativeTo)), LifeSpan + 0.5f, 0.f));
	// The decal's size travels as the transform's scale, so a size of (1, 1, 1) counts as the
	// identity and is left out.
	AddTransformGroup(FTransform(Rotation.Quaternion(), Location, DecalSize));
}

void UWeaponCommandScript::NotifySteamOfBullets() { AddInt(WeaponScriptOpcode::NotifySteamOfBullets); }

// The layout shared by the three notifications, which differ only in opcode: name, space, then a
// transform group of one to three tokens.
void UWeaponCommandScript::AddNotification(int32 Opcode, FName Name, const FTransform& Transform, EWeaponScriptSpaceDesc RelativeTo)
{
	AddInt(Opcode);
	AddToken(FCommandScriptToken(Name));
	AddInt(static_cast<int32>(RelativeTo));
	AddTransformGroup(Transform);
}

void UWeaponCommandScript::SendNotification(FName Name, FTransform Transform, EWeaponScriptSpaceDesc RelativeTo)
{
	AddNotification(WeaponScriptOpcode::SendNotification, Name, Transform, RelativeTo);
}

void UWeaponCommandScript::SendDamageActorNotification(FName Name, FTransform Transform, EWeaponScriptSpaceDesc RelativeTo)
{
	AddNotification(WeaponScriptOpcode::SendDamageActorNotification, Name, Transform, RelativeTo);
}

void UWeaponCommandScript::SendDamageActorWithBulletSpawnDataNotification(FName Name, FTransform Transform, EWeaponScriptSpaceDesc RelativeTo)
{
	AddNotification(WeaponScriptOpcode::SendDamageActorWithBulletSpawnDataNotification, Name, Transform, RelativeTo);
}

// ---- Bullet events

void UWeaponCommandScript::OpenEvent(int32 Opcode, std::initializer_list<FCommandScriptToken> Operands)
{
	// E, the index just before the block length, is kept in 16 bits on the bullets.
	const int32 EventStart = TokenCount() + static_cast<int32>(Operands.size());
	// Checked before anything is written. For an event with one operand whose opcode lands at
	// token 10, the start is 11 and the length slot 12.
	if (EventStart > MaxEventStart)
	{
		NotifyError(FText::FromString(FString::Printf(TEXT("UWeaponCommandScript: a bullet event cannot start at token %d (at most %d)."), EventStart, MaxEventStart)));
		return;
	}
	AddInt(Opcode);
	for (const FCommandScriptToken& Operand : Operands)
	{
		AddToken(Operand);
	}
	PushBlock(EBlockKind::Event, TokenCount());
	AddInt(0);
}

void UWeaponCommandScript::StartBulletEvent() { OpenEvent(WeaponScriptOpcode::StartBulletEvent, {}); }
void UWeaponCommandScript::StartBulletKillActorEvent() { OpenEvent(WeaponScriptOpcode::StartBulletKillActorEvent, {}); }
void UWeaponCommandScript::StartBulletBounceEvent() { OpenEvent(WeaponScriptOpcode::StartBulletBounceEvent, {}); }

void UWeaponCommandScript::StartBulletTargetDistanceEvent(float Distance)
{
	OpenEvent(WeaponScriptOpcode::StartBulletTargetDistanceEvent, {FCommandScriptToken(Distance)});
}

void UWeaponCommandScript::StartBulletDamageActorEvent(int32 MinHits, int32 MaxHits)
{
	// Both limits are capped at 32767, the largest signed 16-bit number: 40000 becomes 32767,
	// while negative values pass unchanged.
	OpenEvent(WeaponScriptOpcode::StartBulletDamageActorEvent, {FCommandScriptToken(FMath::Min(MinHits, 32767)), FCommandScriptToken(FMath::Min(MaxHits, 32767))});
}

void UWeaponCommandScript::StartBulletDeathEvent(int32 ReasonMask)
{
	// A collision covers its two finer kinds.
	const int32 Mask = (ReasonMask & 4) ? (ReasonMask & ~(64 | 128)) : ReasonMask;
	// With bit 4 set, bits 64 and 128 are cleared: 196 becomes 4, while 192 stays 192.
	OpenEvent(WeaponScriptOpcode::StartBulletDeathEvent, {FCommandScriptToken(Mask)});
}

void UWeaponCommandScript::EndEvent()
{
	int32 Opener = 0;
	if (!PopBlock(TEXT("EndEvent"), {EBlockKind::Event}, Opener))
	{
		return;
	}
	// The length counts the tokens after its own slot: with the slot at 5 and a body at 6 to 8,
	// the count is 9 and the length 3. An empty event gets 0.
	PatchInt(Opener, TokenCount() - Opener - 1);
}

void UWeaponCommandScript::PostImplementScript()
{
	const int32 Open = OpenBlockStack.Num() - 1;
	if (Open >= 1)
	{
		// The line reported is that of the innermost open block; outer ones show only in the
		// count.
		NotifyErrorAtLine(FText::FromString(FString::Printf(TEXT("UWeaponCommandScript::CompileScript, Some EndEvent node are missing %i."), Open)), OpenBlockLines.Last());
	}
}
