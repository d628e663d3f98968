/*
 * Splits a weapon script into two halves that meet in a token list: Blueprint-callable commands
 * append tokens while the script compiles, and the interpreting methods read them back while it
 * runs. A command's operands must be written and read in the same number, order and type, or the
 * tokens after them are misread. The Open* arrays serve compiling, while what belongs to one run,
 * such as its read position, random stream and main bullet, sits in the runner passed to the
 * interpreting methods. CurrentRunner is the exception: it is held here while a notification is
 * raised, so that content can ask about the bullet concerned.
 */
#pragma once

#include "CoreMinimal.h"
#include "CommandScript.h"
#include "Engine/EngineTypes.h"
#include "Game/Weapons/WeaponCommandScriptTypes.h"
#include "Templates/SubclassOf.h"
#include <initializer_list>
#include "WeaponCommandScript.generated.h"

// These types appear below only through pointers, references and TSubclassOf, so declarations are
// enough and files including this header are spared the actor and bullet headers.
class AActor;
class AEffectContainer;
class UBulletType;
class UMaterialInterface;
struct FBulletSpawnData;
struct FWeaponCommandScriptRunner;

/*
 * The bullet-pattern language of enemy weapons. Each command below appends its opcode and
 * operands when the script compiles; the class default object then interprets the tokens for
 * every runner (FWeaponCommandScriptRunner) the command-script manager steps: control flow,
 * transforms, spawns and notifications (WeaponCommandScriptRun.cpp), bullet events
 * (WeaponCommandScriptEvents.cpp) and bullet changes (WeaponCommandScriptChanges.cpp).
 *
 * Blocks (ForLoop, RandomIf/Else, the bullet events) are matched at compile time: each opener
 * pushes its kind with the token it will patch, and a closer of another kind is an error naming
 * both blocks, like a closer with no block open; either writes nothing. A script with compile
 * errors never runs.
 */
UCLASS(Blueprintable)
class QUILLARK_API UWeaponCommandScript : public UCommandScript
{
	GENERATED_BODY()

public:
	UWeaponCommandScript(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// ---- Control flow and timing

	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void ForLoop(int32 StartIndex, int32 LastIndex);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void EndLoop();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void RndDelaySeconds(float Duration, float Variance);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void RandomIf(float Chance);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void Else();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void EndIf();

	// ---- Random directions and the transform

	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void RndConeDir(float MinRadius, float MaxRadius);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void RndEllipseDir(float MaxHorizontalHalfAngle, float MaxVericalHalfAngle, bool bAllowRoll);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SetTransformRotation(FRotator Rotator, EWeaponScriptArithmeticMode Space);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SetRndTransformRotation(FVector MinRollPicthYaw, FVector MaxRollPicthYaw, EWeaponScriptArithmeticMode Space);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SetTransformPosition(FVector Position, EWeaponScriptArithmeticMode Space);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SetRndTransformPosition(FVector MinPos, FVector MaxPos, EWeaponScriptArithmeticMode Space);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SetTransformToIdentity();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SetTransform(FTransform Transform);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void RotateTransform(FRotator Rotator);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void PushTransform();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void PopTransform();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void UpdatePosAndAim(bool Position, bool Rotation, bool ApplyDelta, EWeaponScriptUpdatePos PosRule, EWeaponScriptSpaceDesc Space);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void MirrorRotation(FVector Plane);

	// ---- Spawning and notifications

	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SpawnBullet(TSubclassOf<UBulletType> ActorClass, EWeaponScriptSpaceDesc RelativeTo);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SpawnRandomBullet(TSubclassOf<UBulletType> ActorClassA, TSubclassOf<UBulletType> ActorClassB, float ProbabilityOfA, EWeaponScriptSpaceDesc RelativeTo);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SpawnEffectContainer(TSubclassOf<AEffectContainer> EffectContainerClass, EWeaponScriptSpaceDesc RelativeTo);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SpawnActorFromBullet(TSubclassOf<AActor> ActorClass, FTransform Transform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, EWeaponScriptSpaceDesc RelativeTo);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SpawnDecalAtLocation(UMaterialInterface* DecalMaterial, FVector DecalSize, FVector Location, FRotator Rotation, float LifeSpan, EWeaponScriptSpaceDesc RelativeTo);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void NotifySteamOfBullets();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SendNotification(FName Name, FTransform Transform, EWeaponScriptSpaceDesc RelativeTo);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SendDamageActorNotification(FName Name, FTransform Transform, EWeaponScriptSpaceDesc RelativeTo);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void SendDamageActorWithBulletSpawnDataNotification(FName Name, FTransform Transform, EWeaponScriptSpaceDesc RelativeTo);

	// ---- Bullet events (each opens a block closed by EndEvent)

	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void StartBulletEvent();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void StartBulletTargetDistanceEvent(float Distance);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void StartBulletDamageActorEvent(int32 MinHits, int32 MaxHits);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void StartBulletKillActorEvent();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void StartBulletDeathEvent(int32 ReasonMask);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void StartBulletBounceEvent();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void EndEvent();

	// ---- Changes to the current bullet

	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeGravity(FVector Garvity, EWeaponScriptSpaceDesc Space, float Duration, FVector GarvityVariance, float DurationVariance);
	// Velocity is converted from Space to world space when the command runs. Before that, each
	// component gets its own random offset between minus and plus the matching VelocityVariance
	// component.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeVelocity(FVector Velocity, EWeaponScriptSpaceDesc Space, float Duration, FVector VelocityVariance, float DurationVariance);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeAcceleration(FVector Acceleration, EWeaponScriptSpaceDesc Space, float Duration, FVector AccelerationVariance, float DurationVariance);
	// Variance is added component by component before the vector goes through SafeUnit, so its
	// effect depends on Direction's length: an offset of 1 matters far more to (1, 0, 0) than to
	// (100, 0, 0).
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeDirection(FVector Direction, EWeaponScriptSpaceDesc Space, float Duration, FVector DirectionVariance, float DurationVariance);
	// The vector goes through SafeUnit here, whereas BulletChangeAcceleration passes it on at full
	// length.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeAccelerationDirection(FVector Acceleration, EWeaponScriptSpaceDesc Space, float Duration, FVector AccelerationVariance, float DurationVariance);
	// Speed is combined with the bullet's speed at the moment the command runs: with Mul, 0.5 on a
	// bullet moving at 1200 asks for 600. SpeedVariance shifts the operand before the combination,
	// not the result.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeSpeed(float Speed, float Duration, EWeaponScriptArithmetic Arithmetic, float SpeedVariance, float DurationVariance);
	// The angle and the duration can vary; the axis has no variance and is converted to world
	// space at run time.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletRotateVelocity(float RotationAngle, FVector RotationAxis, EWeaponScriptSpaceDesc Space, float Duration, float RotationAngleVariance, float DurationVariance);
	// Size is a collision radius. A Duration of zero or less, once its variance is added, sets it
	// immediately; a longer one queues a change that starts from the present radius.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeSize(float Size, float Duration, EWeaponScriptArithmetic Arithmetic, float SizeVariance, float DurationVariance);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeDamageMultiplier(float Value, float Duration, EWeaponScriptArithmetic Arithmetic, float ValueVariance, float DurationVariance);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeTracking(float StartTime, float Duration, bool AbsoluteTime, float StartTimeVariance, float DurationVariance);
	// At run time TargetTrackingTurnSpeedLerpTime is reduced to 0 or 1 for this form, so 0.25 and
	// 5 have the same effect. BulletChangeTrackingSpeedV2 passes the number itself.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeTrackingSpeed(float TargetTrackingTurnSpeedMin, float TargetTrackingTurnSpeed, float TargetTrackingTurnSpeedLerpTime);
	// The packed variance holds, in X, Y and Z, the variances of the minimum speed, the speed and
	// the lerp time.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeTrackingSpeedV2(float TargetTrackingTurnSpeedMin, float TargetTrackingTurnSpeed, float TargetTrackingTurnSpeedLerpTime, FVector TargetTrackingPackedVariance);
	// Needs a USceneComponent. An actor or other object fails the cast at run time, and the bullet
	// is then given a null target.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeTrackingTarget(UObject* TrackingTarget);
	// bPreferCurrentTarget is tested before bIgnoreCurrentTarget. When both are set and the bullet
	// has a valid target, that target stays, and no search, snap or weapon target update follows.
	// MaxTargetAngle is in degrees.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletRetarget(bool SnapDirection, float MaxTargetDistance, float MaxTargetAngle, EWeaponScriptTargetingMehtod Method, bool bIgnoreCurrentTarget,
		bool bPreferCurrentTarget, bool bTargetIsEnemy, bool bUpdateWeaponTarget, bool bIgnoreTargetsBehindLastBounceHitNormal, bool bUseLastHitOrKilledActorIfAvailable);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletRotateAcceleration(float RotationAngle, FVector RotationAxis, EWeaponScriptSpaceDesc Space, float Duration, float RotationAngleVariance, float DurationVariance);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeLife(float LifeTime, bool AbsoluteTime);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeMaxDistance(float Distance, bool AbsoluteDistance);
	// The bullet is attached to the runner's owner actor; without an owner or a current bullet the
	// command has no effect.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletAttachToGun(float Strength);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletChangeAttachStrength(float Strength, float Duration);
	// RndError is a distance, not an angle: the aim point lies that far from the target's root
	// location in a random direction, so 0 aims at the root itself.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletAimAt(EWeaponScriptBulletTarget Target, float RndError, float Duration);
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletSetGhost(bool Value);
	// Marks the runner's last spawned bullet, or its attached bullet when the former is gone.
	// BulletAttachToMainBullet does nothing while the runner has no valid main bullet.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletSetMain();
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void BulletAttachToMainBullet(float Strength);

	// ---- Events the run raises (content implements them) and what they may ask

	UFUNCTION(BlueprintImplementableEvent, Category = "WeaponScript")
	void ScriptNotification(FName Name, const FTransform& Transform);
	UFUNCTION(BlueprintImplementableEvent, Category = "WeaponScript")
	void ScriptNotificationDamageActor(FName Name, const FTransform& Transform, AActor* Actor);
	// BulletSpawnData is a non-const reference, which Unreal exposes to Blueprint as an output, so
	// content can write to it; Transform is const and arrives as an input.
	UFUNCTION(BlueprintImplementableEvent, Category = "WeaponScript")
	void ScriptNotificationDamageActorWithBulletSpawnData(FName Name, const FTransform& Transform, AActor* Actor, FBulletSpawnData& BulletSpawnData);

	// The actors the current runner's current bullet has hit; empty outside a notification.
	UFUNCTION(BlueprintPure, Category = "WeaponScript")
	TArray<AActor*> GetBulletHitActors() const;

	// ---- The steps the command-script manager calls

	virtual TSharedPtr<FCommandScriptRunner> CreateRunner(const FCommandScriptContext& Context, const TSharedPtr<const FCommandScriptData>& Data, int32 First, int32 Second) override;
	// Data is mutable here but const in CreateRunner, so tokens can be written while compiling and
	// not through the data a runner is created with.
	virtual void CompileScript(const FCommandScriptContext& Context, const TSharedPtr<FCommandScriptData>& Data) override;
	virtual void PreRunScript(FCommandScriptRunner& Runner) override;
	virtual ECommandScriptStatus Paused(FCommandScriptRunner& Runner) override;
	virtual ECommandScriptStatus ProcessToken(float DeltaSeconds, FCommandScriptRunner& Runner) override;
	virtual ECommandScriptStatus EndFrame(FCommandScriptRunner& Runner) override;
	virtual void PostImplementScript() override;

	// The kinds of block the compile step matches.
	enum class EBlockKind : uint8
	{
		None,
		Loop,
		If,
		Else,
		Event,
	};

	// Compile-time block stack: token indices to patch (bottom entry 0, so one entry is empty),
	// with each block's kind and the line of its opener.
	TArray<int32> OpenBlockStack;
	// Runs parallel to the token stack and has meaning only while a script compiles.
	TArray<EBlockKind> OpenBlockKinds;
	TArray<int32> OpenBlockLines;

	// Starts the block of event start E and length N as a child of Parent; null when it cannot.
	FWeaponCommandScriptRunner* StartEventBlock(FWeaponCommandScriptRunner& Parent, int32 EventStart, int32 BlockLength);

	// The runner whose notification is being raised; null otherwise.
	FWeaponCommandScriptRunner* CurrentRunner = nullptr;

private:
	int32 TokenCount() const;
	// Puts an opcode ahead of its operands. Nothing else in the list marks where a command begins,
	// so one operand too many or too few shifts everything after it.
	void AddInt(int32 Value);
	void AddFloat(float Value);
	// Adds one token holding three floats, read back by a single GetNextAndAdvance().ToVector().
	// Enums and flags also travel as components of such a vector.
	void AddVector(const FVector& Value);
	// Adds one token with four floats, which must be read with ToVector4; the vector changes use W
	// for the duration variance.
	void AddVector4(float X, float Y, float Z, float W);
	void AddTransformGroup(const FTransform& Transform);
	void PushBlock(EBlockKind Kind, int32 TokenIndex);
	// Pops the top block when it is one of Accepted; otherwise reports Command's error and
	// returns false (nothing popped).
	bool PopBlock(const TCHAR* Command, std::initializer_list<EBlockKind> Accepted, int32& OutTokenIndex);
	// Overwrites a token that is already in the list, for a value not known until the block's
	// closer is reached.
	void PatchInt(int32 TokenIndex, int32 Value);
	void OpenEvent(int32 Opcode, std::initializer_list<FCommandScriptToken> Operands);
	// Opcode is the plain form. The helper moves to Opcode + 1 itself when a variance counts, so
	// callers must not add the 1, and that number must belong to the variance form.
	void AddVectorChange(int32 Opcode, const FVector& Value, EWeaponScriptSpaceDesc Space, float Duration, const FVector& ValueVariance, float DurationVariance);
	// Speed, size and damage multiplier share this layout, which lets one case group in
	// RunBulletChange read all three.
	void AddScalarChange(int32 Opcode, float Value, float Duration, EWeaponScriptArithmetic Arithmetic, float ValueVariance, float DurationVariance);
	// The axis fills a whole token, so the angle moves to the next one, beside the space and the
	// duration.
	void AddRotationChange(int32 Opcode, float Angle, const FVector& Axis, EWeaponScriptSpaceDesc Space, float Duration, float AngleVariance, float DurationVariance);
	void AddNotification(int32 Opcode, FName Name, const FTransform& Transform, EWeaponScriptSpaceDesc RelativeTo);

	// Interpreting (WeaponCommandScriptRun.cpp, ...Events.cpp, ...Changes.cpp).
	ECommandScriptStatus RunCommand(int32 Opcode, FWeaponCommandScriptRunner& Runner);
	void RunTransformCommand(int32 Opcode, FWeaponCommandScriptRunner& Runner);
	void RunSpawnBullet(int32 Opcode, FWeaponCommandScriptRunner& Runner);
	void RunSpawnOrNotify(int32 Opcode, FWeaponCommandScriptRunner& Runner);
	void RunNotification(int32 Opcode, FWeaponCommandScriptRunner& Runner);
	void RunBulletEvent(int32 Opcode, FWeaponCommandScriptRunner& Runner);
	// Handles the vector, scalar and rotation changes and forwards every other opcode to
	// RunBulletSetting, so its caller need not tell the two groups apart.
	void RunBulletChange(int32 Opcode, FWeaponCommandScriptRunner& Runner);
	// Expects the runner to stand on the first operand. Operands are consumed even when there is
	// no bullet to change; an unknown opcode consumes nothing.
	void RunBulletSetting(int32 Opcode, FWeaponCommandScriptRunner& Runner);
	void RunBulletRetarget(FWeaponCommandScriptRunner& Runner);

};
