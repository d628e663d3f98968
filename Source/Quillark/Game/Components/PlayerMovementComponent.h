#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/PlayerCharacterExtMoveData.h"
#include "Logging/LogRateLimiter.h"
#include "PlayerMovementComponent.generated.h"

class ABasePlayerCharacter;
class APlayerCharacter;
class FNetworkPredictionData_Client_PlayerCharacter;
struct FSavedMove_PlayerCharacter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FLedgeMoveSignature, const FVector&, OldLocation, const FVector&, Delta, const FVector&, GravDir);

/*
 * The player character's movement: the engine's walking, falling and prediction with the
 * player's game feel on top.
 *
 * Speeds. In walking modes the player character decides the maximum speed and acceleration;
 * with bApplyFullAcceleration (rewritten by the character before every step) any stick
 * deflection accelerates at full strength and the character picks discrete speeds instead.
 * Jumps may get a horizontal boost; the fall is capped by the player's terminal velocity.
 *
 * Ground contact (PlayerMovementGroundContact.cpp): a blocked walk slides along the crease of
 * floor and wall; steps and floor-height corrections move the capsule at once while the mesh is
 * offset back and eases after it. Ledges (PlayerMovementLedges.cpp): without stick input the
 * player stops at an edge (OnLedgeMove announces each stop); a falling player pushing at a low
 * ledge is stepped onto it, the step's time taken from the fall.
 *
 * Prediction (PlayerMovementNetworking.cpp): the client's saved moves carry the character's,
 * dash's, hook shot's and melee weapon's state; each move goes to the host with one of the five
 * extended calls and the extra record FPlayerCharacterExtMoveData; a move sent again in case its
 * packet was lost goes with its own record (ExtServerMoveOld), so the host replays it as it was
 * made. The host refuses a record with a non-finite number together with its move, processes at
 * most one call per frame when "MP.Opt.SingleNetworkedCharacterUpdatePerFrame" is set, and takes
 * a client-authoritative location only as far as the character could have moved in the move.
 * A record's claims are held against the host's own state: a gravity scale outside what the
 * character's jump and attributes give, or pushes (world offsets) beyond what its fastest
 * ability could cover in the time the moves took, refuse the move whole.
 *
 * Every call into the character is behind a class test: another owner gets the engine's (or the
 * game movement's) behaviour.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine)
class QUILLARK_API UPlayerMovementComponent : public UCorvainMovementComponent
{
	GENERATED_BODY()

public:
	UPlayerMovementComponent();
	explicit UPlayerMovementComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditDefaultsOnly, Category = "Player Movement")
	bool bUseFallingStepUp = true;

	// Raised on each stop at a ledge, with the (zero) move that replaced the fall.
	UPROPERTY(BlueprintAssignable, Category = "Player Movement")
	FLedgeMoveSignature OnLedgeMove;

	// The character asked to end client authority; it ends once the next move went out with it.
	bool bPendingClientAuthorityClear = false;
	bool bApplyFullAcceleration = false;
	bool bFallingStepUpInProgress = false;
	// A cinematic walk gave path input since the character's stick step last looked: the step
	// keeps that input as the player's (it travels with the moves) instead of clearing it.
	bool ConsumeCinematicPathInput() { return bCinematicPathInput ? (bCinematicPathInput = false, true) : false; }
	// Host: the engine frame of the last processed move call.
	uint64 LastServerMoveFrame = 0;

	// ---- Engine operations, in the engine's order

	virtual void OnRegister() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual float GetMaxSpeed() const override;
	virtual void TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const override;
	virtual void RequestPathMove(const FVector& MoveInput) override;
	virtual float ComputeAnalogInputModifier() const override;
	virtual void ApplyNetworkMovementMode(uint8 ReceivedMode) override;
	virtual void HandleWalkingOffLedge(const FVector& PreviousFloorImpactNormal, const FVector& PreviousFloorContactNormal, const FVector& PreviousLocation, float TimeDelta) override;
	virtual void AdjustFloorHeight() override;
	virtual bool DoJump(bool bReplayingMoves) override;
	virtual FVector NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const override;
	virtual float GetMaxAcceleration() const override;
	virtual bool CanStepUp(const FHitResult& Hit) const override;
	virtual bool StepUp(const FVector& GravDir, const FVector& Delta, const FHitResult& Hit, FStepDownResult* OutStepDownResult = nullptr) override;
	virtual void UpdateCharacterStateBeforeMovement(float DeltaSeconds) override;
	virtual void SetPostLandedPhysics(const FHitResult& Hit) override;
	virtual FVector GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const override;
	virtual void UpdateProxyAcceleration() override;
	virtual bool CanWalkOffLedges() const override;
	virtual bool WantsToWalkOnLedge(const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const override;
	virtual void MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult = nullptr) override;
	virtual float TryFallingStepUp(float DeltaTime, const FVector& Delta, const FVector& GravDir, const FHitResult& Hit, FFindFloorResult& OutFloor) override;
	virtual FVector ScaleInputAcceleration(const FVector& InputAcceleration) const override;
	virtual void PrepareStateBeforeReplay() override;
	virtual void RestoreStateAfterReplay() override;
	virtual void CallServerMove(const FSavedMove_Character* NewMove, const FSavedMove_Character* OldMove) override;
	virtual void CallServerMoveOld(const FSavedMove_Character* OldMove) override;
	virtual void MoveAutonomous(float ClientTimeStamp, float DeltaTime, uint32 CompressedFlags, const FVector& NewAccel) override;
	virtual void UpdateFromCompressedFlags(uint32 Flags) override;
	// The player's moves go out at once, never held back to be combined with a later one.
	virtual bool CanDelaySendingMove(const FSavedMovePtr& NewMove) override { return false; }
	virtual FNetworkPredictionData_Client* GetPredictionData_Client() const override;

	void SetApplyFullAcceleration(bool bNewValue) { bApplyFullAcceleration = bNewValue; }

	// Traces channel 21 just under Floor's surface towards its impact point, from where the line
	// through Point along Dir meets the floor plane: the hit is the side face of Floor's ledge.
	bool FindAdjacentWallToFloor(const FVector& Dir, const FFindFloorResult& Floor, const FVector& Point, FHitResult& OutHit, float Distance) const;
	// Slides along the crease of the current floor and the wall hit; the fraction of Time applied.
	float SlideAlongWall(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact);

	// ---- Extended move calls (client to host)

	UFUNCTION(Unreliable, Server, WithValidation)
	void ExtServerMoveWithBase(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	void ExtServerMoveWithBase_Implementation(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	bool ExtServerMoveWithBase_Validate(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData) { return true; }

	UFUNCTION(Unreliable, Server, WithValidation)
	void ExtServerMoveNoBase(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	void ExtServerMoveNoBase_Implementation(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	bool ExtServerMoveNoBase_Validate(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData) { return true; }

	UFUNCTION(Unreliable, Server, WithValidation)
	void ExtServerMoveDualWithBase(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	void ExtServerMoveDualWithBase_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	bool ExtServerMoveDualWithBase_Validate(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData) { return true; }

	UFUNCTION(Unreliable, Server, WithValidation)
	void ExtServerMoveDualNoBase(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	void ExtServerMoveDualNoBase_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	bool ExtServerMoveDualNoBase_Validate(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData) { return true; }

	UFUNCTION(Unreliable, Server, WithValidation)
	void ExtServerMoveDualHybridRootMotion(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	void ExtServerMoveDualHybridRootMotion_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	bool ExtServerMoveDualHybridRootMotion_Validate(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData) { return true; }

	// A move sent again with its own record, in case the call that carried it was lost. The
	// record's layout is ours: RecordVersion is ExtMoveRecordVersion, and another is refused.
	UFUNCTION(Unreliable, Server, WithValidation)
	void ExtServerMoveOld(float OldTimeStamp, FVector_NetQuantize10 OldAccel, uint32 OldMoveFlags, uint8 RecordVersion, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	void ExtServerMoveOld_Implementation(float OldTimeStamp, FVector_NetQuantize10 OldAccel, uint32 OldMoveFlags, uint8 RecordVersion, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	bool ExtServerMoveOld_Validate(float OldTimeStamp, FVector_NetQuantize10 OldAccel, uint32 OldMoveFlags, uint8 RecordVersion, const FPlayerCharacterExtMoveData& ExtendedMoveData) { return true; }
	static constexpr uint8 ExtMoveRecordVersion = 1;

	// Client: the single or dual call, with the base when it is a dynamic one.
	void ExtServerMove(float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	void ExtServerMoveDual(float TimeStamp0, const FVector& InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);

	// How far beyond max speed × delta a client-authoritative location may lie: the rounding of
	// the sent location and of the acceleration it was made with.
	static constexpr float ClientAuthorityQuantisationMargin = 1.f;

private:
	void UpdateTweakables();
	// The owner as the player character, or null: the class test before each call into it.
	APlayerCharacter* GetPlayerOwner() const;
	ABasePlayerCharacter* GetBasePlayerOwner() const;
	// Scaled capsule radius less the perch radius threshold, never negative.
	float GetLedgePerchRadius() const;
	FVector ComputeNewStyleLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const;
	bool HasLedgeInput() const;

	// Host side of one move (both halves of a dual call come here).
	void ServerMoveWithBase_Internal(float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 MoveFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData);
	void ServerMoveDual_Internal(float TimeStamp0, const FVector& InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData, bool bHybridRootMotion);
	// The single-update guard: false when a call was already processed in this host frame.
	bool ShouldProcessServerMoveCall() const;
	// A client-authoritative location the character could not have reached in DeltaTime is
	// judged as if the switch were off.
	bool IsClientAuthoritativeLocationReachable(const FVector& ClientLoc, UPrimitiveComponent* ClientMovementBase, float DeltaTime) const;
	// Whether the host takes the claims of a record that goes with a move of DeltaTime (the
	// pushes are then charged to the budget); false, logged, when one is beyond the host's bounds.
	bool TakeExtMoveDataClaims(const FPlayerCharacterExtMoveData& ExtendedMoveData, float DeltaTime);
	// The fastest the character's abilities move it: its dash.
	float GetFastestAbilitySpeed() const;

	// Host: how far a client's pushes may still move its character; it refills at the fastest
	// ability speed over the moves' time, up to the longest push one move may carry.
	float WorldOffsetBudget = 0.f;
	bool bWorldOffsetBudgetStarted = false;
	// Whether the gravity scale of a record is the one the character holds without a movement
	// state (waiting for its level, or its first moves after that); it tracks the scale taken.
	bool IsHeldGravityScale(const APlayerCharacter& Player, float Scale, float DeltaTime);
	// Host: the client's character updates its gravity scale only within a move it performs, so
	// while it has no movement mode, and for its first moves after, it holds its spawn scale or
	// the last one it had; the host keeps that scale and the client move time left to send it.
	float HeldGravityScale = 0.f;
	float HeldGravityScaleTimeLeft = 0.f;
	bool bHeldGravityScaleKnown = false;
	bool bCinematicPathInput = false;
	FLogRateLimiter RefusedGravityWarning;
	FLogRateLimiter RefusedWorldOffsetWarning;
	FLogRateLimiter RefusedRecordVersionWarning;
};
