/*
 * Gives objective tests a new world, an objective system and an analytics provider that records
 * events. Tests add objectives through the helpers, tick the system themselves and then read
 * states or recorded events. The pointers are valid only between SetUp and TearDown, which
 * destroys the world and collects its objects.
 */
#pragma once

#include "ObjectiveTestTypes.h"

#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

using S = EObjectiveState;

// One standalone world with one objective system on a plain actor (not host-only: no players).
class FObjectiveTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		// Registers the reflected classes linked into the test program before objects are made
		// from them.
		ProcessNewlyLoadedUObjects();
		if (GEngine == nullptr)
		{
			OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
			OwnEngine->AddToRoot();
			GEngine = OwnEngine;
		}
		Provider = MakeShared<FAnalyticsProviderRecording>();
		FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
		World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("ObjectiveWorld")));
		AActor* Owner = World->SpawnActor<AActor>();
		System = NewObject<UObjectiveSystemComponent>(Owner);
		System->bHostOnly = false;
		System->RegisterComponent();
	}

	virtual void TearDown() override
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
		FAnalytics::Get().ResetDefaultConfiguredProvider();
		if (OwnEngine != nullptr)
		{
			GEngine = nullptr;
			OwnEngine->RemoveFromRoot();
		}
	}

	UScriptedObjective* Add(const TCHAR* Name)
	{
		// The cast passes null through, so a refused name comes back as null.
		return Cast<UScriptedObjective>(System->AddObjectiveComponent(UScriptedObjective::StaticClass(), Name));
	}

	static UScriptedObjective* AddChild(UObjectiveComponent* Parent, const TCHAR* Name)
	{
		return Cast<UScriptedObjective>(Parent->AddChildObjectiveComponent(UScriptedObjective::StaticClass(), Name));
	}

	// A leaf whose total state after an update is the given one.
	static void MakeTotal(UScriptedObjective& Objective, S Total)
	{
		// Own success alone does not tell Success from Complete, so the child state is forced on
		// every tick to choose between them. Totals other than these and Failure leave the
		// objective untouched.
		if (Total == S::Success || Total == S::Complete)
		{
			Objective.SetSuccess();
			Objective.bForceChildState = true;
			Objective.ForcedChildState = Total;
		}
		else if (Total == S::Failure)
		{
			Objective.SetFailure();
		}
	}

	int32 EventCount(const TCHAR* Name) const { return Provider->FindEvents(Name).Num(); }

	UEngine* OwnEngine = nullptr;
	UWorld* World = nullptr;
	UObjectiveSystemComponent* System = nullptr;
	TSharedPtr<FAnalyticsProviderRecording> Provider;
};

