#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCapsuleState.h"
#include "UObject/Object.h"
#include "SocialCapsuleManager.generated.h"

class APlayerCharacter;
class UCorvainSocialManager;
class USocialCapsuleManager;
struct FSocialCapsuleSubmittedContribution;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialCapsuleDataRefreshed, USocialCapsuleManager*, Manager);

/*
 * The shared capsules: the states last received from the services, re-read every refresh
 * interval while a local player stands near a capsule, and the two takes (all of a capsule's
 * contents at a clarity cost, or a little of them for a clarity gain). The social manager creates,
 * initialises and ticks it.
 *
 * A take heals and changes clarity at once and does not wait for the services: a contribution
 * that fails keeps both. The services' records are outside input: their numbers are clamped to
 * 0..MaxValue (a NaN counts as 0) and at most MaxCapsules are taken.
 *
 * The two requests go through the social manager, where the services serve no capsules: both
 * end as failures as they start, so the old states stay.
 */
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API USocialCapsuleManager : public UObject
{
	GENERATED_BODY()

public:
	static constexpr int32 MaxCapsules = 64;

	virtual void Initialize(UCorvainSocialManager* InSocialManager);
	// While a local player is near a capsule, refreshes once every refresh interval.
	virtual void Tick(float DeltaTime);
	virtual void InitializePostGameState() {}
	// The debug table has no window to draw in yet.
	virtual void DoImgui() {}

	void RequestRefresh();
	void EnableActiveRefreshing() { ++ActiveRefreshCount; }
	void DisableActiveRefreshing() { --ActiveRefreshCount; }
	bool GetCapsuleStateByIndex(int64 Index, FSocialCapsuleState::FCapsule& Out) const;
	// All of the capsule's contents, or the take-some amount (at most the contents).
	void TakeAll(int64 Index, APlayerCharacter* Character);
	void TakeSome(int64 Index, APlayerCharacter* Character);
	void SetCapsuleValue(int64 Index, float Value, double Timestamp);
	// The contents at Now: full when never drawn from, else regained since Timestamp, 0..MaxValue.
	static float GetCurrentContents(const FSocialCapsuleState::FCapsule& Capsule, double Now);
	float GetCurrentContents(int64 Index) const;

	UFUNCTION()
	void OnConnected();
	UFUNCTION()
	void OnDisconnected();
	void OnRecievedNewStates(const FSocialCapsuleState& States);

	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }
	bool HasStates() const { return bHasStates; }
	int32 GetActiveRefreshCount() const { return ActiveRefreshCount; }
	const TArray<FSocialCapsuleState::FCapsule>& GetCapsuleStates() const { return CapsuleStates; }

	UPROPERTY(BlueprintAssignable, Category = "Social")
	FSocialCapsuleDataRefreshed OnCapsuleDataRefreshed;

protected:
	// Asks the services for every capsule; the answer comes to OnStateRequestDone.
	virtual void SendStateRequest();
	// Adds Amount to the capsule at Index (whose id was Id); the answer comes to OnContributionDone.
	virtual void SendContribution(int64 Index, uint64 Id, float Amount);
	void OnStateRequestDone(bool bSuccess, const FSocialCapsuleState& States);
	// The answer is written only to the record that still has the id it had at the take: the
	// indices can move with a refresh in between.
	void OnContributionDone(int64 Index, uint64 Id, bool bSuccess, const FSocialCapsuleSubmittedContribution& Answer);

	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;

private:
	// What names the take in the run's log ("all" or "some").
	void Take(int64 Index, APlayerCharacter* Character, float Amount, float ClarityChange, const TCHAR* What);
	double Now() const;
	static FSocialCapsuleState::FCapsule Sanitised(const FSocialCapsuleState::FCapsule& Capsule);

	TArray<FSocialCapsuleState::FCapsule> CapsuleStates;
	bool bHasStates = false;
	bool bRefreshInFlight = false;
	float RefreshTimer = 0.0f;
	// Local pawns inside some capsule's refresh trigger: a count, as triggers overlap.
	int32 ActiveRefreshCount = 0;
};
