#pragma once

#include "Game/Player/PlayerCharacter.h"

// What the tests observe of the player character's private per-topic records: the character's
// own header keeps only what the game calls.
struct FPlayerCharacterTestAccess
{
	static float GetTurnAngle(const APlayerCharacter& Player) { return Player.TurnAngle; }
	static bool IsHitReactionStarted(const APlayerCharacter& Player) { return Player.bHitReactionStarted; }
	static const FVector& GetPendingWorldOffsetToApply(const APlayerCharacter& Player) { return Player.PendingWorldOffsetToApply; }
	static bool IsLootBoxMontagePlaying(const APlayerCharacter& Player) { return Player.bLootBoxMontageActive; }
	static bool IsDoorUnlockMontagePlaying(const APlayerCharacter& Player) { return Player.bDoorUnlockMontageActive; }
	// The floor below as if the movement had just found it.
	static void SetFloorBelow(APlayerCharacter& Player, float Distance, const FHitResult& Hit)
	{
		Player.FloorDistance = Distance;
		Player.FloorHitBelow = Hit;
	}
	// How long the wanted ground movement type must hold before it is committed.
	static float GetGroundMovementTypeDelay(const APlayerCharacter& Player) { return Player.GroundMovementTypeDelay; }
	static float GetSprintTime(const APlayerCharacter& Player) { return Player.SprintTime; }
	// Rooms the host put the character in before they were ready here, oldest first.
	static const TArray<int32>& GetPendingRoomIndices(const APlayerCharacter& Player) { return Player.PendingRoomIndices; }
	static const FInputTriggerData& GetTriggerDataLeft(const APlayerCharacter& Player) { return Player.TriggerDataLeft; }
	static ETriggerButton GetAimTriggerButton(const APlayerCharacter& Player) { return Player.AimTriggerButton; }
	static ETriggerButton GetFireTriggerButton(const APlayerCharacter& Player) { return Player.FireTriggerButton; }
	static float GetSmoothedAimSpeed(const APlayerCharacter& Player) { return Player.SmoothedAimSpeed; }
	static bool IsShortJumpGravityActive(const APlayerCharacter& Player) { return Player.bShortJumpGravityActive; }
	static FVector GetLandingVelocity(const APlayerCharacter& Player) { return Player.LandingVelocity; }
	static void SetLandingVelocity(APlayerCharacter& Player, const FVector& Velocity) { Player.LandingVelocity = Velocity; }
	static float GetAimProgress(const APlayerCharacter& Player) { return Player.AimProgress; }
	static bool HasQueuedShot(const APlayerCharacter& Player) { return Player.bQueuedShot; }
	// The running mesh offset, in the actor's frame.
	static const FVector& GetMeshOffset(const APlayerCharacter& Player) { return Player.MeshOffset; }
	static bool IsPlayerFrozen(const APlayerCharacter& Player) { return Player.bPlayerFrozen; }
	static bool IsWaitingForLevelGen(const APlayerCharacter& Player) { return Player.bWaitingForLevelGen; }
	static const TArray<AActor*>& GetPingHistory(const APlayerCharacter& Player) { return Player.PingHistory; }
	// The ledge-drop sweeps the floor probes queued for the next frame.
	static int32 GetQueuedLedgeSweeps(const APlayerCharacter& Player) { return Player.LedgeDropQuery.SweepRequests.Num(); }
	static ESuitType GetRequestedSuitType(const APlayerCharacter& Player) { return Player.RequestedSuitType; }
	// The tick's camera step alone.
	static void UpdateLocalCamera(APlayerCharacter& Player) { Player.UpdateLocalCamera(); }
	// The auto-pilot's steps alone.
	static bool PickNextRoom(APlayerCharacter& Player, const ULevelGenMapIngame* Map, int32 Room) { return Player.PickNextRoom(Map, Room); }
	static int32 FirstRoomToward(const ULevelGenMapIngame& Map, int32 From, int32 To) { return APlayerCharacter::FirstRoomToward(Map, From, To); }
	static void Fight(APlayerCharacter& Player, float DeltaSeconds) { Player.Fight(DeltaSeconds); }
	static void HandleStuck(APlayerCharacter& Player, float AverageDistance, float DeltaSeconds) { Player.HandleStuck(AverageDistance, DeltaSeconds); }
	static EPlayerAIReviveStep DecideAIRevive(const APlayerCharacter& Player, const APlayerCharacter* Partner) { return Player.DecideAIRevive(Partner); }
	// The auto-pilot's record as at construction.
	static void ResetAutoPilot(APlayerCharacter& Player)
	{
		Player.AIMoveRequestId = FAIRequestID();
		Player.bAIHasPath = false;
		Player.AIPath.Reset();
		Player.AIState = EPlayerAIState::Idle;
		Player.AITargetRoom = -1;
		Player.AIVisitedRooms.Reset();
		Player.AITargetLocation = Player.AIPathGoal = Player.AILastPathTarget = Player.AILastLocation = FVector::ZeroVector;
		Player.AIPositionHistory = FPlayerAIPositionHistory();
		Player.AITargetedCollectibles.Reset();
		Player.bAIWaitingForRoom = false;
		Player.AIIdleTimer = Player.AIRepathTimer = Player.AICollectTimer = Player.AIMeleeTimer = 0.f;
		Player.AIJumpTimer = Player.AIInteractTimer = Player.AIDiscoverTimer = Player.AIDashCooldown = Player.AIHookShotCooldown = 0.f;
		Player.AILoggedRoom = -1;
		Player.AIEnemiesKilled = 0;
	}
};
