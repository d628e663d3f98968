#pragma once

#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialPedestalManager.h"
#include "CommunityBenchmarkTypes.generated.h"

// The social manager without the contribution's request: a give is measured on its own.
UCLASS()
class UCommunityBenchmarkManager : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	virtual FSocialFuture<FSocialPedestalSubmittedContribution> ContributeToPedestal(int64 PedestalIndex, float Amount) override
	{
		return FSocialFuture<FSocialPedestalSubmittedContribution>();
	}
};

// The pedestal manager given its states directly.
UCLASS()
class UCommunityBenchmarkPedestals : public USocialPedestalManager
{
	GENERATED_BODY()

public:
	using USocialPedestalManager::OnRecievedNewStates;

	// A reward owed without the save game's record that would earn it.
	void Owe(const FSocialUsePedestalRecord& Record) { PendingRewards.Add(Record); }
};
