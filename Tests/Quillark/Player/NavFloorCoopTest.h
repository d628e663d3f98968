#pragma once

#include "NavigationSystem.h"
#include "PlayerCoopTest.h"

// A co-op pair on one floor with navigation round it, the client building navigation of its own:
// for whatever walks a client's character by paths on the client's machine (its auto-pilot, a
// cinematic walk) and must move the host's copy alike.
class FNavFloorCoopTest : public FPlayerCoopTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		FPlayerCoopTest::ConfigureNetPair(InOptions);
		InOptions.MapText = TEXT("[Box Floor]\nLocation=(X=0,Y=0,Z=-10)\nExtent=(X=2000,Y=2000,Z=10)\n")
							TEXT("[Actor NavBounds]\nClass=/Script/NavigationSystem.NavMeshBoundsVolume\nScale=(X=21,Y=21,Z=5)\n");
	}

	virtual void SetUp() override
	{
		bPreviousClientNavigation = GetDefault<UNavigationSystemV1>()->bAllowClientSideNavigation;
		GetMutableDefault<UNavigationSystemV1>()->bAllowClientSideNavigation = true;
		// The host's frame counter advances once a host frame, as the host loop does, so that
		// the host takes each of the client's moves.
		BeforePeerTick = [](bool bServer) {
			if (bServer)
			{
				++GFrameCounter;
			}
		};
		FPlayerCoopTest::SetUp();
	}

	virtual void TearDown() override
	{
		FPlayerCoopTest::TearDown();
		GetMutableDefault<UNavigationSystemV1>()->bAllowClientSideNavigation = bPreviousClientNavigation;
	}

private:
	bool bPreviousClientNavigation = false;
};
