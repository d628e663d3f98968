/*
 * Lets a test play the services' part: a request made by the manager is only counted or recorded,
 * and it stays open until the test calls the matching Answer method, which feeds the manager's own
 * completion handler.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCapsule.h"
#include "Game/Social/SocialCapsuleManager.h"
#include "Game/Social/SocialCapsuleSubmittedContribution.h"
#include "SocialCapsuleTestTypes.generated.h"

// The capsule manager with its two requests held for the test to answer.
UCLASS()
class USocialTestCapsuleManager : public USocialCapsuleManager
{
	GENERATED_BODY()

public:
	struct FContribution
	{
		int64 Index = 0;
		uint64 Id = 0;
		float Amount = 0.0f;
	};

	int32 StateRequests = 0;
	TArray<FContribution> Contributions;

	void AnswerStates(bool bSuccess, const FSocialCapsuleState& States) { OnStateRequestDone(bSuccess, States); }
	// Index and Id go back as they were sent, so that the manager can tell whether the record at
	// that index is still the one asked about.
	void AnswerContribution(const FContribution& Sent, bool bSuccess, float Value, double Timestamp)
	{
		FSocialCapsuleSubmittedContribution Answer;
		Answer.Value = Value;
		Answer.Timestamp = Timestamp;
		OnContributionDone(Sent.Index, Sent.Id, bSuccess, Answer);
	}

protected:
	virtual void SendStateRequest() override { ++StateRequests; }
	virtual void SendContribution(int64 Index, uint64 Id, float Amount) override { Contributions.Add({Index, Id, Amount}); }
};

// The capsule with its prompt opened up.
UCLASS()
class ASocialTestCapsule : public ASocialCapsule
{
	GENERATED_BODY()

public:
	using ASocialCapsule::BuildInteractArgs;
	using ASocialCapsule::OnInteract;
	using ASocialCapsule::OnSecondaryInteract;
};
