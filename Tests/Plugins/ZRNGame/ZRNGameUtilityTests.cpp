// The in-house utilities: components by interface, an action's keys, and the latent asset load.
#include "ZRNGameTestTypes.h"

#include "ComponentUtil.h"
#include "Engine/AssetManager.h"
#include "Engine/LatentActionManager.h"
#include "Engine/StreamableManager.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "Support/PresentationTestWorld.h"
#include "UObject/Package.h"
#include "ZRNInputBlueprintLibrary.h"
#include "ZRNLoadAssetActionBase.h"

class FZRNGameUtilityTest : public FPresentationWorldTest
{
};

namespace
{
	// Finishes only once told it is ready, and records how it ended.
	class FTestLoadAction final : public FZRNLoadAssetActionBase
	{
	public:
		// Both arguments are kept as references: the test can switch readiness on while the action
		// is waiting, and can read the events after the action has been deleted. The variables
		// must therefore outlive the action.
		FTestLoadAction(const FSoftObjectPath& InPath, const FLatentActionInfo& Info, bool& bInReady, TArray<FString>& InEvents)
			: FZRNLoadAssetActionBase(InPath, Info), bReady(bInReady), Events(InEvents)
		{
		}

	protected:
		// Both conditions have to hold, so a test can keep back an action whose load is already
		// done.
		virtual bool IsReady() const override { return bReady && HasLoadCompleted(); }
		virtual void OnLoaded(UObject* Asset) override { Events.Add(Asset != nullptr ? TEXT("loaded ") + Asset->GetName() : FString(TEXT("loaded nothing"))); }
		virtual void OnCancelled() override { Events.Add(TEXT("cancelled")); }

	private:
		bool& bReady;
		TArray<FString>& Events;
	};

	void NextFrame()
	{
		// Moves the frame on by hand: the counter goes up first, then the pending loads are
		// processed. Running the latent actions does not do this, so a test that waits for a load
		// has to call it in between.
		++GFrameCounter;
		UAssetManager::GetStreamableManager().ProcessPendingRequests();
	}
}

TEST_F(FZRNGameUtilityTest, ComponentsWithAnInterfaceAreListedInTheActorsOrder)
{
	AActor* Actor = SpawnActor();
	UMarkedTestComponent* First = AddComponent<UMarkedTestComponent>(Actor);
	AddComponent<USocketTestComponent>(Actor);
	UMarkedTestComponent* Second = AddComponent<UMarkedTestComponent>(Actor);
	// The array starts with an entry that must be gone afterwards: results replace what was there,
	// and a search that finds nothing leaves it empty.
	TArray<UActorComponent*> Found = {Actor->GetRootComponent()};
	FComponentUtil::GetComponentsWithInterface(Actor, UComponentMarkerTestInterface::StaticClass(), Found);
	EXPECT_EQ(Found, TArray<UActorComponent*>({First, Second}));
	// First and Second are of this very class, yet nothing is listed, because the argument has to
	// be an interface class.
	FComponentUtil::GetComponentsWithInterface(Actor, UMarkedTestComponent::StaticClass(), Found);
	EXPECT_TRUE(Found.IsEmpty()) << "a class that is no interface";
	FComponentUtil::GetComponentsWithInterface(nullptr, UComponentMarkerTestInterface::StaticClass(), Found);
	EXPECT_TRUE(Found.IsEmpty());
}

TEST_F(FZRNGameUtilityTest, AnActionsKeysAreItsRebindingsThenTheProjectsMappingsEachOnceByKind)
{
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	// The input settings are shared by the whole process, so the mappings are copied here and put
	// back at the end, after ResetBindings drops the rebinding. The checks in between are EXPECT
	// and not ASSERT, so that a failure still reaches this clean-up.
	const TArray<FInputActionKeyMapping> Saved = Settings->ActionMappings;
	Settings->ActionMappings.Add(FInputActionKeyMapping(TEXT("TestSkip"), FKey(TEXT("SpaceBar"))));
	Settings->ActionMappings.Add(FInputActionKeyMapping(TEXT("TestSkip"), FKey(TEXT("Gamepad_FaceButton_Bottom"))));
	Settings->ActionMappings.Add(FInputActionKeyMapping(TEXT("TestSkip"), FKey(TEXT("E"))));
	FZRNInputAction Rebound;
	Rebound.ActionName = TEXT("TestSkip");
	Rebound.Key = FKey(TEXT("E"));
	UZRNInputBlueprintLibrary::BindZRNGamepadInputAction(Rebound);
	struct FCase
	{
		const TCHAR* Name;
		bool bGamepad;
		bool bKeyboardAndMouse;
		bool bProject;
		TArray<FKey> Keys;
	};
	// E is both a project mapping and the rebinding, so it comes first and only once. Asking for
	// gamepad keys alone drops the rebound E along with SpaceBar, and leaving out the project's
	// mappings leaves just E.
	const FCase Cases[] = {
		{TEXT("everything"), true, true, true, {FKey(TEXT("E")), FKey(TEXT("SpaceBar")), FKey(TEXT("Gamepad_FaceButton_Bottom"))}},
		{TEXT("the gamepad's only"), true, false, true, {FKey(TEXT("Gamepad_FaceButton_Bottom"))}},
		{TEXT("the rebindings only"), true, true, false, {FKey(TEXT("E"))}},
	};
	// One array serves all the cases, so a key left over from the case before would show.
	TArray<FKey> Keys;
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(UZRNInputBlueprintLibrary::GetZRNInputActionKeys(TEXT("TestSkip"), Keys, Case.bGamepad, Case.bKeyboardAndMouse, Case.bProject)) << Case.Name;
		EXPECT_EQ(Keys, Case.Keys) << Case.Name;
	}
	EXPECT_FALSE(UZRNInputBlueprintLibrary::GetZRNInputActionKeys(TEXT("NoSuchAction"), Keys, true, true, true));
	EXPECT_TRUE(Keys.IsEmpty());
	UZRNInputBlueprintLibrary::ResetBindings();
	Settings->ActionMappings = Saved;
}

TEST_F(FZRNGameUtilityTest, TheLatentLoadFinishesOnceReadyAndAGoneObjectCancelsItOnce)
{
	UObject* Asset = NewObject<UObject>(GetTransientPackage(), TEXT("LoadActionTestAsset"));
	// Rooted because a soft path does not keep an object alive and garbage is collected further
	// down; the last line of the test releases it.
	Asset->AddToRoot();
	AActor* Caller = SpawnActor();
	FLatentActionManager& Latent = World->GetLatentActionManager();
	bool bReady = false;
	TArray<FString> Events;
	// The latent action manager takes ownership and deletes the action when it is done, which is
	// why it is made with new and not deleted here.
	Latent.AddNewAction(Caller, 1, new FTestLoadAction(FSoftObjectPath(Asset), FLatentActionInfo(0, 1, TEXT("None"), Caller), bReady, Events));
	Latent.ProcessLatentActions(nullptr, 0.1f);
	EXPECT_TRUE(Events.IsEmpty()) << "the load completes on a later frame";
	NextFrame();
	Latent.ProcessLatentActions(nullptr, 0.1f);
	EXPECT_TRUE(Events.IsEmpty()) << "loaded, but not ready";
	bReady = true;
	Latent.ProcessLatentActions(nullptr, 0.1f);
	EXPECT_EQ(Events, TArray<FString>({TEXT("loaded LoadActionTestAsset")}));
	EXPECT_EQ(Latent.GetNumActionsForObject(Caller), 0);

	Events.Reset();
	AActor* Leaving = SpawnActor();
	Latent.AddNewAction(Leaving, 2, new FTestLoadAction(FSoftObjectPath(Asset), FLatentActionInfo(0, 2, TEXT("None"), Leaving), bReady, Events));
	// bReady is still true from the first half, so only the loss of the calling actor can stop
	// this action from ending as loaded. The second round of processing, after the load has had
	// its frame, must add neither a "loaded" nor another "cancelled".
	Leaving->Destroy();
	CollectGarbage(RF_NoFlags);
	Latent.ProcessLatentActions(nullptr, 0.1f);
	NextFrame();
	Latent.ProcessLatentActions(nullptr, 0.1f);
	EXPECT_EQ(Events, TArray<FString>({TEXT("cancelled")}));
	Asset->RemoveFromRoot();
}
