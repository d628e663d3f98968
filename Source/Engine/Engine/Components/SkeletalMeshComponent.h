#pragma once

#include "CoreMinimal.h"
#include "Animation/RootMotionMovementParams.h"
#include "Components/MeshComponent.h"
#include "Containers/RecordedCalls.h"
#include "Templates/SubclassOf.h"
#include "SkeletalMeshComponent.generated.h"

class UAnimInstance;
class UPhysicsAsset;
class USkeletalMesh;
struct FClosestPointOnPhysicsAsset;
struct FSkeletalMeshEvaluation;

UENUM()
namespace EBoneSpaces
{
	enum Type
	{
		WorldSpace,
		ComponentSpace,
	};
}

// A skinned mesh: bones stay in the mesh's reference pose and follow the component; sockets sit
// on bones. Its anim instance (made from AnimClass at registration or when the class is set)
// plays montages, advanced by the pose tick: the component's own tick, or with
// bOnlyAllowAutonomousTickPose only the TickPose calls of the predicted movement (whose caller
// then dispatches the queued animation events). Root motion: the character's movement takes
// the root motion of the pose ticks since it last took it, ticking the pose itself when none ran
// (the component's next own tick then leaves it, bPoseTickedByMovement); a pose tick after one
// whose root motion nobody took drops that stale motion first.
// How much of the animation runs while the mesh is not drawn.
UENUM()
enum class EVisibilityBasedAnimTickOption : uint8
{
	AlwaysTickPoseAndRefreshBones,
	AlwaysTickPose,
	OnlyTickMontagesWhenNotRendered,
	OnlyTickPoseWhenRendered,
};

// What was asked of a skinned mesh's bodies, one entry per call.
enum class ESkeletalMeshPhysicsCallKind : uint8
{
	SimulatePhysics,
	SimulateBodiesBelow,
	LinearVelocity,
	AngularVelocity,
	Impulse,
	ImpulseAtLocation,
};

// One recorded call: the bone (none for the whole mesh), the vector given (velocity or impulse),
// the location of an impulse at a location, and the flag (simulate, add to current, velocity change).
struct ENGINE_API FSkeletalMeshPhysicsCall
{
	ESkeletalMeshPhysicsCallKind Kind = ESkeletalMeshPhysicsCallKind::SimulatePhysics;
	FName BoneName;
	FVector Vector = FVector::ZeroVector;
	FVector Location = FVector::ZeroVector;
	bool bFlag = false;
};

UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ENGINE_API USkeletalMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	USkeletalMeshComponent();
	explicit USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TSubclassOf<UAnimInstance> AnimClass;

	UPROPERTY(Transient)
	UAnimInstance* AnimScriptInstance = nullptr;

	// Scales the pose tick's time: 0.5 plays every animation at half speed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	float GlobalAnimRateScale = 1.f;

	UPROPERTY(Transient)
	bool bOnlyAllowAutonomousTickPose = false;

	// Kept for the game to set and read back: nothing is drawn here, so the pose tick runs
	// whatever the option (a mesh would otherwise never animate).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SkeletalMesh")
	EVisibilityBasedAnimTickOption VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;

	// The pose here is always the mesh's reference pose, so bReinitPose changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Components|SkeletalMesh")
	void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
	virtual int32 GetMaterialIndex(FName MaterialSlotName) const override;
	USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMesh; }

	// Replaces the anim instance with a new one of the class (none for null).
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void SetAnimInstanceClass(UClass* NewClass);
	UFUNCTION(BlueprintPure, Category = "Components|Animation")
	UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }
	UClass* GetAnimClass() const;

	// Advances the anim instance by DeltaTime x GlobalAnimRateScale; its events stay queued. An anim
	// instance with a graph then has it updated and evaluated (RefreshBoneTransforms).
	void TickPose(float DeltaTime, bool bNeedsValidRootMotion);
	// The graph's update and evaluation: inline, or with "a.ParallelAnimEvaluation" as a task on
	// the pool that the game thread waits for before it next touches the anim instance's proxy or
	// reads the pose (HandleExistingParallelEvaluationTask).
	void RefreshBoneTransforms();
	bool IsRunningParallelEvaluation() const;
	// Waits for a running evaluation (with bBlockOnTask) and takes its pose; true when one ran.
	bool HandleExistingParallelEvaluationTask(bool bBlockOnTask, bool bPerformPostAnimEvaluation) const;
	// The last evaluated pose in component space, one transform per bone of the mesh: the
	// reference pose until a graph evaluated one. What gameplay asks of bones and sockets
	// (GetBoneLocation, GetSocketTransform, FindClosestBone) stays on the reference pose, so that
	// the animation never feeds back into play.
	const TArray<FTransform>& GetComponentSpaceTransforms() const;
	// The same pose with each bone relative to its parent (a root bone relative to the
	// component), one transform per bone; kept between calls, so a per-frame caller allocates
	// nothing once the bone count is steady.
	const TArray<FTransform>& GetBoneSpaceTransforms() const;
	// Every bone's name, in bone order; empty without a mesh.
	void GetBoneNames(TArray<FName>& OutBoneNames) const;
	void ConditionallyDispatchQueuedAnimEvents();
	// Set by the character's movement when it ticked the pose itself; the next tick skips it.
	bool bPoseTickedByMovement = false;
	// Whether a pose tick ran since the root motion was last taken.
	bool HasPoseTickedSinceRootMotionTaken() const { return bPoseTickedSinceRootMotionTaken; }
	// Whether a montage with root motion plays, and the root motion of the pose ticks since it
	// was last taken (cleared).
	bool IsPlayingRootMotion() const;
	FRootMotionMovementParams ConsumeRootMotion();

	int32 GetBoneIndex(FName BoneName) const;
	// The mesh whose pose this one shows instead of its own; null clears it.
	UFUNCTION(BlueprintCallable, Category = "Components|SkeletalMesh")
	void SetMasterPoseComponent(UMeshComponent* NewMasterBoneComponent) { MasterPoseComponent = NewMasterBoneComponent; }
	UMeshComponent* GetMasterPoseComponent() const { return MasterPoseComponent.Get(); }
	// The bone nearest TestLocation (world space), every bone considered; its world location in
	// OutBoneLocation when given. None without bones. IgnoreScale and bRequirePhysicsAsset are
	// taken for the engine's signature: bones are never skipped for their size or bodies here.
	FName FindClosestBone(const FVector& TestLocation, FVector* OutBoneLocation = nullptr, float IgnoreScale = 0.f, bool bRequirePhysicsAsset = false) const;
	FName GetBoneName(int32 BoneIndex) const;
	int32 GetNumBones() const;
	// A bone's location; the component's location for an unknown bone.
	UFUNCTION(BlueprintPure, Category = "Components|SkinnedMesh")
	FVector GetBoneLocation(FName BoneName, TEnumAsByte<EBoneSpaces::Type> Space = EBoneSpaces::WorldSpace) const;
	FTransform GetBoneTransform(int32 BoneIndex) const;

	// Sockets first, then bones by name; the component's own transform for an unknown name.
	virtual FTransform GetSocketTransform(FName InSocketName) const override;
	virtual bool DoesSocketExist(FName InSocketName) const override;

	// The physics asset's bodies stand for the mesh's shape, posed by their bones.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Physics")
	UPhysicsAsset* PhysicsAssetOverride = nullptr;
	// The override, else the mesh asset's.
	UPhysicsAsset* GetPhysicsAsset() const;
	// With a physics asset: the box round its bodies in the reference pose; without one, the
	// primitive's own bounds.
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	// Per bone of the mesh, the matrix from its reference pose to its current pose, both in the
	// mesh's space (identity while the pose is the reference pose). The array is reused, so a
	// caller that keeps it allocates only when the bone count grows. The level of detail is taken
	// for the engine's signature: every bone is posed here.
	void GetCurrentRefToLocalMatrices(TArray<FMatrix>& OutRefToLocals, int32 InLodIdx) const;
	// The nearest point of the physics asset's bodies to WorldPosition (exact; bApproximate is
	// accepted for the engine's signature); false without a body whose bone the mesh has.
	bool GetClosestPointOnPhysicsAsset(const FVector& WorldPosition, FClosestPointOnPhysicsAsset& OutClosestPoint, bool bApproximate) const;
	bool GetClosestPointOnPhysicsAsset(const FVector& WorldPosition, FVector& OutClosestPoint) const;

	// Ragdoll physics. A skinned mesh's bodies are not simulated here: the mesh stays where its
	// parent puts it, keeps the simulate flag, the latest whole-body velocity, and the script of
	// calls in order, so the game's death and hit code can be read back.
	virtual void SetSimulatePhysics(bool bSimulate) override;
	// The bone and every bone below it; the root bone (or none) with bIncludeSelf is the whole mesh.
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void SetAllBodiesBelowSimulatePhysics(const FName& InBoneName, bool bNewSimulate, bool bIncludeSelf = true);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void SetAllPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void SetAllPhysicsAngularVelocityInDegrees(const FVector& NewAngVel, bool bAddToCurrent = false);
	// bVelChange: Impulse is a change of velocity, whatever the bodies' mass.
	virtual void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false) override;
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName = NAME_None);
	const TRecordedCalls<FSkeletalMeshPhysicsCall>& GetPhysicsCalls() const { return PhysicsCalls; }
	// One body instance per body of the physics asset, in its order, while the component is
	// registered: they hold each bone's simulate flag and blend weight (nothing simulates them
	// here). Made anew when the mesh changes.
	TArray<FBodyInstance*> Bodies;
	FVector GetAllPhysicsAngularVelocityInDegrees() const { return AngularVelocityInDegrees; }

	virtual void OnRegister() override;
	virtual void OnUnregister() override;
	virtual void BeginDestroy() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mesh")
	USkeletalMesh* SkeletalMesh = nullptr;

private:
	TWeakObjectPtr<UMeshComponent> MasterPoseComponent;
	void InitSkeletalMeshDefaults();
	void InitArticulated();
	void TermArticulated();
	void RecordPhysics(ESkeletalMeshPhysicsCallKind Kind, FName BoneName, const FVector& Vector, bool bFlag, const FVector& Location = FVector::ZeroVector);

	TRecordedCalls<FSkeletalMeshPhysicsCall> PhysicsCalls{64};
	// Made on the first evaluation; shared with a running task, which keeps it alive.
	TSharedPtr<FSkeletalMeshEvaluation, ESPMode::ThreadSafe> Evaluation;
	mutable TArray<FTransform> ComponentSpaceTransforms;
	mutable TArray<FTransform> BoneSpaceTransforms;
	// Every bone's reference-pose location in the world, as FindClosestBone last worked them out:
	// a burst of hits on an enemy that has not moved asks the same again. Kept with the component
	// transform and the mesh's pose serial they came from; any change in either makes them again.
	const TArray<FVector>& GetRefPoseWorldLocations(const TArray<FTransform>& Poses) const;
	mutable TArray<FVector> CachedBoneWorldLocations;
	mutable FTransform CachedBoneWorldFrom;
	mutable uint64 CachedBoneWorldSerial = 0;
	FVector AngularVelocityInDegrees = FVector::ZeroVector;
	bool bPoseTickedSinceRootMotionTaken = false;
	void InitAnim();
};
