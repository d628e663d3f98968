#pragma once

#include "CoreMinimal.h"
#include "AnalyticsProviderRecording.h"
#include "GameStateTestTypes.h"
#include "Net/NetPairTest.h"

// A co-op session (host with a player, one client) on the game's game state, with analytics
// recorded. Both peers share the process and so the one recording provider.
class FGameStateCoopTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override;
	virtual void SetUp() override;
	virtual void TearDown() override;

	AGameStateUnderTest* Server() const { return ServerGameState<AGameStateUnderTest>(); }
	AGameStateUnderTest* Client() const { return ClientGameState<AGameStateUnderTest>(); }

	// The "GameEnd" events recorded so far with that end reason.
	int32 CountGameEnds(const FString& EndReason) const;

	TSharedPtr<FAnalyticsProviderRecording> Analytics;
};
