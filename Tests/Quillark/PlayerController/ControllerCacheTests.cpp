/*
 * Checks how attached pads are classified by vendor, how a player controller's cache of them is
 * filled, resolved, marked and emptied, and what follows from that in the sound engine, the save
 * game and the trigger effects. The classification tests need no world; the others use a fixture
 * that starts one with a save game and puts a list of its own in place of the machine's pads. A
 * test sets that list, calls the helper library, the controller or a core delegate, and compares
 * the cache as one string. Device list and input mappings outlive a test's world, so they are put
 * back at the end.
 */
#include "ControllerWorldTest.h"

#include "AkAudioDevice.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "CorvainSaveGameTypes.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/InputSettings.h"
#include "HAL/PlatformInputDevices.h"
#include "Input/Events.h"
#include "Engine/LocalPlayer.h"
#include "GenericPlatform/IInputInterface.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Guid.h"

namespace
{
// Builds the GUID a pad with these ids is listed under. The same ids give equal GUIDs, which is
// how the tests attach twins.
FGuid Pad(uint16 Vendor, uint16 Product)
{
	return FPlatformInputDevices::MakeProductId(Vendor, Product);
}

// The library holds this id as text, so it is parsed as hexadecimal and cut to the 16 bits that
// Pad takes.
const uint16 SandorVendor = static_cast<uint16>(FCString::Strtoi(UCorvainHelperLibrary::SandorVendorId, nullptr, 16));
const uint16 XBoxVendor = 0x045E;
const uint16 SwitchVendor = 0x057E;

// One controller, the pads attached as the test says, the machine's devices and outputs unread.
class FControllerCacheTest : public FControllerWorldTest
{
protected:
	virtual void SetUp() override
	{
		// The save game is needed because the speaker, connection and usage tests read the vendor
		// or the controller flag from it.
		StartWorld(true);
		// From here on no pad is attached, whatever the machine has plugged in, until a test sets
		// its own list.
		FPlatformInputDevices::SetFixture({});
	}

	virtual void TearDown() override
	{
		FPlatformInputDevices::ClearFixture();
		// The output names are emptied so that no later test finds a speaker named by this one;
		// the sound device may be absent, hence the check.
		if (FAkAudioDevice* Audio = FAkAudioDevice::Get())
		{
			Audio->SetActiveOutputDeviceNames({});
		}
		FControllerWorldTest::TearDown();
	}

	// Returns the controller's own array by reference, so a test can change an entry in place, as
	// the last-used test does with inUse.
	TArray<FCachedControllerData>& Cache() { return Controller->GetCachedControllers(); }

	// "interface id inUse" of every entry, in cache order.
	FString Describe()
	{
		FString Out;
		for (const FCachedControllerData& Entry : Cache())
		{
			// The separator goes in front of an entry once there is text, so an empty cache gives
			// an empty string. A pad with id 4 that is not in use reads "XInput 4 0".
			Out += FString::Printf(TEXT("%s%s %d %d"), Out.IsEmpty() ? TEXT("") : TEXT(", "), *Entry.ControllerInterface, Entry.ControllerId, Entry.inUse ? 1 : 0);
		}
		return Out;
	}
};
} // namespace

// The vendor picks the family and the product may narrow it: 045e with 02ea is XBox, 045E with
// 1234 is XBox_360. Letter case in the vendor does not matter, and a vendor on no list, such as
// 1234, falls back to XBox instead of failing.
TEST(ControllerVendorTests, VendorAndProductIdsAreClassifiedInListOrder)
{
	struct FCase
	{
		FString Vendor;
		FString Product;
		EControllerVendor Expected;
	};
	const FCase Cases[] = {
		{TEXT("0f0d"), TEXT("9999"), EControllerVendor::Sandor},
		{UCorvainHelperLibrary::SandorVendorId, TEXT("0001"), EControllerVendor::Sandor},
		{UCorvainHelperLibrary::SandorVendorId, UCorvainHelperLibrary::SandorPreviousProductIds[8], EControllerVendor::Sandor_QV4},
		{FString(UCorvainHelperLibrary::SandorVendorId).ToLower(), UCorvainHelperLibrary::SandorPreviousWirelessProductIds[1], EControllerVendor::Sandor_QV4},
		// Vendors of both families are classified by the first.
		{TEXT("0738"), UCorvainHelperLibrary::SandorPreviousProductIds[0], EControllerVendor::Sandor_QV4},
		{TEXT("1532"), TEXT("02EA"), EControllerVendor::Sandor},
		{TEXT("045e"), TEXT("02ea"), EControllerVendor::XBox},
		{TEXT("1BAD"), TEXT("0A03"), EControllerVendor::XBox},
		{TEXT("045E"), TEXT("1234"), EControllerVendor::XBox_360},
		{TEXT("057E"), TEXT("2009"), EControllerVendor::Switch},
		{TEXT("1234"), TEXT("0001"), EControllerVendor::XBox},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UCorvainHelperLibrary::GetControllerTypeFromIDs(*Case.Vendor, *Case.Product), Case.Expected) << *Case.Vendor << " " << *Case.Product;
	}
}

// The type comes from the first pad in the list. Without a pad the answer is None even if listing
// failed, so Unidentified means that a pad was found and the list then failed.
TEST(ControllerVendorTests, TheFirstAttachedPadDecidesAndAFailedListAfterItIsUnidentified)
{
	struct FCase
	{
		const char* Name;
		TArray<FGuid> Pads;
		// Makes the listing fail; the pads given are still expected back from GetControllerGUIDs.
		bool bFails;
		EControllerVendor Expected;
	};
	const FCase Cases[] = {
		{"no pad", {}, false, EControllerVendor::None},
		{"no pad, failed", {}, true, EControllerVendor::None},
		{"XBox then Switch", {Pad(XBoxVendor, 0x02EA), Pad(SwitchVendor, 0x2009)}, false, EControllerVendor::XBox},
		{"Switch then XBox", {Pad(SwitchVendor, 0x2009), Pad(XBoxVendor, 0x02EA)}, false, EControllerVendor::Switch},
		{"Sandor, failed", {Pad(SandorVendor, 1)}, true, EControllerVendor::Unidentified},
		// The top bit of the product must not widen the vendor's digits.
		{"high product", {Pad(SwitchVendor, 0xF0F0)}, false, EControllerVendor::Switch},
	};
	for (const FCase& Case : Cases)
	{
		FPlatformInputDevices::SetFixture(Case.Pads, Case.bFails);
		EXPECT_EQ(UCorvainHelperLibrary::GetControllerType(), Case.Expected) << Case.Name;
		// The GUIDs come back in the fixture's order, failure or not, and the type above depends
		// on that order.
		EXPECT_EQ(UCorvainHelperLibrary::GetControllerGUIDs(), Case.Pads) << Case.Name;
	}
	// A plain TEST has no fixture teardown, so the device list is given back here.
	FPlatformInputDevices::ClearFixture();
}

// The first update adds one entry for each attached pad without looking for equal GUIDs. It is
// handed neither an id nor an interface, so the entries carry the name Placeholder and the id -10
// until UpdateCachedControllers resolves them, and they count as in use meanwhile.
TEST_F(FControllerCacheTest, FirstUpdateAddsAPlaceholderInUsePerAttachedPadEvenForTwins)
{
	UCorvainHelperLibrary::UpdateFirstCachedController(Controller);
	EXPECT_TRUE(Cache().IsEmpty()) << "no pad attached";

	FPlatformInputDevices::SetFixture({Pad(SandorVendor, 1), Pad(SandorVendor, 1)});
	UCorvainHelperLibrary::UpdateFirstCachedController(Controller);
	// A null controller is accepted and adds nothing, so two entries remain and not four.
	UCorvainHelperLibrary::UpdateFirstCachedController(nullptr);
	EXPECT_EQ(Describe(), TEXT("Placeholder -10 1, Placeholder -10 1"));
	EXPECT_EQ(Cache()[1].GUID, Pad(SandorVendor, 1));
	EXPECT_FALSE(Cache()[0].isSandorController) << "not classified yet";
	EXPECT_FALSE(Controller->bCachedControllersResolved);
}

// An update treats each attached pad by its GUID: an unknown one is added under the id passed in
// and leaves the placeholders alone, while a known one causes all placeholders to be resolved.
TEST_F(FControllerCacheTest, NewPadsTakeTheGivenIdAndKnownOnesResolvePlaceholdersPerVendor)
{
	FPlatformInputDevices::SetFixture({Pad(SandorVendor, 1), Pad(XBoxVendor, 0x02EA), Pad(SandorVendor, 2)});
	UCorvainHelperLibrary::UpdateFirstCachedController(Controller);
	// The list is replaced, not extended. The three pads from before are no longer attached, yet
	// their entries stay cached.
	FPlatformInputDevices::SetFixture({Pad(SwitchVendor, 7)});
	// The Switch pad is new, so it takes id 4. Its interface becomes XInput from its vendor; the
	// name passed in has no influence on the entry.
	UCorvainHelperLibrary::UpdateCachedControllers(Controller, 4, TEXT("unused"));
	EXPECT_EQ(Describe(), TEXT("Placeholder -10 1, Placeholder -10 1, Placeholder -10 1, XInput 4 0")) << "a new pad resolves nothing";
	EXPECT_FALSE(Controller->bCachedControllersResolved);

	// A known pad seen again: every placeholder is resolved, ids counted per vendor in cache order.
	FPlatformInputDevices::SetFixture({Pad(XBoxVendor, 0x02EA), Pad(SandorVendor, 9)});
	// The XBox pad is known, so the placeholders are resolved in order: Sandor 1 gets id 0, XBox
	// gets 0, Sandor 2 gets 1. The XInput 4 entry already there does not advance the XInput count.
	// The resolved entries end up behind it and are no longer in use; then the unknown Sandor 9 is
	// added with the given id 5.
	UCorvainHelperLibrary::UpdateCachedControllers(Controller, 5, FString());
	EXPECT_EQ(Describe(), TEXT("XInput 4 0, Sandor 0 0, XInput 0 0, Sandor 1 0, Sandor 5 0"));
	// The GUIDs show that resolving gives a pad a new id and interface but keeps which pad it is.
	EXPECT_EQ(Cache()[1].GUID, Pad(SandorVendor, 1));
	EXPECT_EQ(Cache()[3].GUID, Pad(SandorVendor, 2));
	EXPECT_TRUE(Cache()[3].isSandorController);
	EXPECT_TRUE(Controller->bCachedControllersResolved);

	FPlatformInputDevices::SetFixture({});
	// An empty list does not prune the cache; entries leave it through RemoveControllerFromCache
	// or a reported disconnection.
	UCorvainHelperLibrary::UpdateCachedControllers(Controller, 6, FString());
	EXPECT_EQ(Cache().Num(), 5) << "no pad attached changes nothing";
	EXPECT_TRUE(Controller->bCachedControllersResolved) << "stays set";
}

// The first twin matches by GUID and resolves both placeholders, to ids 0 and 1. The second
// matches too but finds no placeholder left, and since neither pad is new the id 3 is not used.
TEST_F(FControllerCacheTest, TwinPadsBothMatchTheSameEntryAndAreResolvedOnce)
{
	FPlatformInputDevices::SetFixture({Pad(SandorVendor, 1), Pad(SandorVendor, 1)});
	UCorvainHelperLibrary::UpdateFirstCachedController(Controller);
	UCorvainHelperLibrary::UpdateCachedControllers(Controller, 3, FString());
	EXPECT_EQ(Describe(), TEXT("Sandor 0 0, Sandor 1 0"));
}

// The entries are searched in cache order for the first one in use, and its GUID is classified
// like an attached pad's. An empty cache, a null controller and a cache with no entry in use give
// Unidentified, not None.
TEST_F(FControllerCacheTest, TheFirstEntryInUseGivesTheLastUsedVendor)
{
	EXPECT_EQ(UCorvainHelperLibrary::GetLastUsedControllerType(Controller), EControllerVendor::Unidentified) << "empty cache";
	EXPECT_EQ(UCorvainHelperLibrary::GetLastUsedControllerType(nullptr), EControllerVendor::Unidentified);

	FCachedControllerData Entry;
	Entry.GUID = Pad(SwitchVendor, 1);
	Controller->CacheController(Entry);
	EXPECT_EQ(UCorvainHelperLibrary::GetLastUsedControllerType(Controller), EControllerVendor::Unidentified) << "none in use";

	// Two entries are marked in use at once, which SetLastUsedController would not leave behind,
	// so that the order alone decides. The entries also share one default id and interface:
	// CacheController adds them without looking for duplicates.
	for (const FGuid& Id : {Pad(XBoxVendor, 0x1234), Pad(SandorVendor, 1)})
	{
		Entry.GUID = Id;
		Entry.inUse = true;
		Controller->CacheController(Entry);
	}
	EXPECT_EQ(UCorvainHelperLibrary::GetLastUsedControllerType(Controller), EControllerVendor::XBox_360);
	// Index 0 is the Switch pad, which was never in use; clearing index 1 makes the Sandor pad at
	// index 2 the first in use.
	Cache()[1].inUse = false;
	EXPECT_EQ(UCorvainHelperLibrary::GetLastUsedControllerType(Controller), EControllerVendor::Sandor);
}

// Two conditions must hold: the saved vendor is Sandor or Unidentified, and an active output's
// name contains "Wireless Controller" in exactly that letter case. A longer name such as "Headset
// (Wireless Controller)" matches; Sandor_QV4 and XBox are refused even with the right output.
TEST_F(FControllerCacheTest, TheSpeakerNeedsASandorSaveAndAnOutputNamedForThePad)
{
	FAkAudioDevice* Audio = FAkAudioDevice::Get();
	ASSERT_NE(Audio, nullptr);
	struct FCase
	{
		EControllerVendor Saved;
		TArray<FString> Outputs;
		bool bExpected;
	};
	const FCase Cases[] = {
		{EControllerVendor::Sandor, {TEXT("Speakers"), TEXT("Headset (Wireless Controller)")}, true},
		{EControllerVendor::Unidentified, {TEXT("Wireless Controller")}, true},
		{EControllerVendor::Sandor, {TEXT("wireless controller")}, false},
		{EControllerVendor::Sandor, {}, false},
		{EControllerVendor::Sandor_QV4, {TEXT("Wireless Controller")}, false},
		{EControllerVendor::XBox, {TEXT("Wireless Controller")}, false},
	};
	for (const FCase& Case : Cases)
	{
		// The vendor is read from the save game and not from the attached pads, of which there are
		// none here.
		SaveGame()->ControllerVendor = Case.Saved;
		Audio->SetActiveOutputDeviceNames(Case.Outputs);
		EXPECT_EQ(UCorvainHelperLibrary::IsControllerSpeakerAvailable(World), Case.bExpected) << static_cast<int32>(Case.Saved) << " " << Case.Outputs.Num();
	}
	EXPECT_FALSE(UCorvainHelperLibrary::IsControllerSpeakerAvailable(nullptr)) << "no save game";
}

// A key counts as bound when one mapping, action or axis, has both the key and the name. K is
// bound but not to Jump, and L is not bound to the test action, so both give false.
TEST_F(FControllerCacheTest, KeysAndButtonsAreMatchedAgainstActionAndAxisBindings)
{
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	const FInputActionKeyMapping Action(TEXT("CacheTestAction"), FKey(TEXT("K")));
	// The axis shares the action's name, so the right button is found only if axis mappings are
	// searched as well. The negative scale plays no part in the match.
	const FInputAxisKeyMapping Axis(TEXT("CacheTestAction"), FKey(TEXT("RightMouseButton")), -1.f);
	Settings->AddActionMapping(Action);
	Settings->AddAxisMapping(Axis);
	struct FCase
	{
		const TCHAR* Key;
		const TCHAR* Action;
		bool bExpected;
	};
	const FCase Cases[] = {
		{TEXT("K"), TEXT("CacheTestAction"), true},
		{TEXT("RightMouseButton"), TEXT("CacheTestAction"), true},
		{TEXT("K"), TEXT("Jump"), false},
		{TEXT("L"), TEXT("CacheTestAction"), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UCorvainHelperLibrary::IsBoundForInputAction(FKeyEvent(FKey(Case.Key)), Case.Action), Case.bExpected) << Case.Key << " " << Case.Action;
		// The pointer event carries the case's key as its button, so the mouse function has to
		// give the same answers as the key function, even for K.
		const FPointerEvent Pointer(FVector2D::ZeroVector, FVector2D::ZeroVector, FKey(Case.Key));
		EXPECT_EQ(UCorvainHelperLibrary::IsMouseBoundForInputAction(Pointer, Case.Action), Case.bExpected) << Case.Key << " " << Case.Action;
	}
	// The input settings are shared by the whole process, so both mappings are taken out again
	// before other tests run.
	Settings->RemoveActionMapping(Action);
	Settings->RemoveAxisMapping(Axis);
}

// This is narrower than being bound: only action mappings count, and of those only keys that are
// not axes. The trigger axis is mapped as an action and L only as an axis, so pressing either
// leaves the action up.
TEST_F(FControllerCacheTest, AnActionIsDownOnlyThroughItsActionKeysThatAreNotAxes)
{
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	const TArray<FInputActionKeyMapping> Actions = {{TEXT("CacheTestAction"), FKey(TEXT("K"))}, {TEXT("CacheTestAction"), FKey(TEXT("Gamepad_RightTriggerAxis"))}};
	const FInputAxisKeyMapping Axis(TEXT("CacheTestAction"), FKey(TEXT("L")));
	for (const FInputActionKeyMapping& Mapping : Actions)
	{
		Settings->AddActionMapping(Mapping);
	}
	Settings->AddAxisMapping(Axis);
	struct FCase
	{
		const TCHAR* Key;
		bool bExpected;
	};
	const FCase Cases[] = {{TEXT("K"), true}, {TEXT("Gamepad_RightTriggerAxis"), false}, {TEXT("L"), false}};
	for (const FCase& Case : Cases)
	{
		Controller->InputKey(FKey(Case.Key), IE_Pressed, 1.f, false);
		EXPECT_EQ(UCorvainHelperLibrary::IsInputActionDown(TEXT("CacheTestAction"), World), Case.bExpected) << Case.Key;
		// Each key is released before the next is pressed; a K still held would make the action
		// read as down in the cases that expect false.
		Controller->InputKey(FKey(Case.Key), IE_Released, 0.f, false);
		EXPECT_FALSE(UCorvainHelperLibrary::IsInputActionDown(TEXT("CacheTestAction"), World)) << Case.Key << " released";
	}
	EXPECT_FALSE(UCorvainHelperLibrary::IsInputActionDown(TEXT("CacheTestAction"), nullptr));
	for (const FInputActionKeyMapping& Mapping : Actions)
	{
		Settings->RemoveActionMapping(Mapping);
	}
	Settings->RemoveAxisMapping(Axis);
}

// An entry is found by its id and interface together, compared without case. SetLastUsedController
// clears inUse on entries that do not match, so a pair matching nothing leaves none in use, and a
// lookup that finds nothing returns an entry with an empty interface name.
TEST_F(FControllerCacheTest, EntriesAreTheirIdAndInterfaceAndRemovalsAreRemembered)
{
	FCachedControllerData XInputPad;
	XInputPad.ControllerId = 0;
	XInputPad.ControllerInterface = TEXT("XInput");
	// Copied from the first entry to share its id, so that only the interface tells the two apart.
	FCachedControllerData SandorPad = XInputPad;
	SandorPad.ControllerInterface = TEXT("Sandor");
	Controller->CacheController(XInputPad);
	Controller->CacheController(SandorPad);

	// One id from two interfaces: two entries, one in use; names compare without case.
	Controller->SetLastUsedController(0, TEXT("sandor"));
	EXPECT_EQ(Describe(), TEXT("XInput 0 0, Sandor 0 1"));
	EXPECT_EQ(Controller->GetCachedController(0, TEXT("XINPUT")).ControllerInterface, TEXT("XInput"));
	EXPECT_TRUE(Controller->GetCachedController(1, TEXT("XInput")).ControllerInterface.IsEmpty());
	Controller->SetLastUsedController(7, TEXT("XInput"));
	EXPECT_EQ(Describe(), TEXT("XInput 0 0, Sandor 0 0")) << "no match: none in use";

	// A removal that matches nothing still counts as one.
	EXPECT_FALSE(Controller->bControllerRemoved);
	// The flag records that a removal was asked for. The handling of usage reports depends on it:
	// while it is set, a report counts even for the pad already in use.
	Controller->RemoveControllerFromCache(3, TEXT("XInput"));
	EXPECT_TRUE(Controller->bControllerRemoved);
	EXPECT_EQ(Cache().Num(), 2);
	Controller->RemoveControllerFromCache(0, TEXT("xinput"));
	EXPECT_EQ(Describe(), TEXT("Sandor 0 0"));
}

// Pads plugged in and pulled out: the cache gains each attached pad once, the sound engine's
// controller output follows the pad reported, and the last pad's removal leaves no gamepad in use.
TEST_F(FControllerCacheTest, ConnectionsFillAndEmptyTheCacheAndMoveTheSoundOutput)
{
	FAkAudioDevice* Audio = FAkAudioDevice::Get();
	ASSERT_NE(Audio, nullptr);
	// Starts the record afresh, so that the device seen below comes from this test's broadcasts.
	Audio->ResetRecording();
	// Set beforehand so that the last pad's removal can be seen clearing it.
	SaveGame()->bIsControllerUsed = true;
	auto Device = [Audio]() { return Audio->GetControllerDevice() != nullptr ? FString::Printf(TEXT("%s %d"), *Audio->GetControllerDevice()->InterfaceName, Audio->GetControllerDevice()->ControllerId) : FString(TEXT("none")); };

	FPlatformInputDevices::SetFixture({Pad(SandorVendor, 1)});
	for (int32 Repeat = 0; Repeat < 2; ++Repeat)
	{
		// The third argument is the controller id, which becomes the id of the new entry. The
		// second round finds the pad's GUID cached and no placeholder to resolve, so the cache
		// stays as it is.
		FCoreDelegates::OnControllerConnectionChangeWithInterfaceName.Broadcast(true, 0, 3, TEXT("Sandor"));
	}
	EXPECT_EQ(Describe(), TEXT("Sandor 3 0")) << "a repeated connection adds no second entry";
	EXPECT_EQ(Device(), TEXT("Sandor 3"));
	EXPECT_EQ(Audio->GetControllerDevice()->DeviceGuid, Pad(SandorVendor, 1));

	FPlatformInputDevices::SetFixture({Pad(SandorVendor, 1), Pad(XBoxVendor, 0x02EA)});
	FCoreDelegates::OnControllerConnectionChangeWithInterfaceName.Broadcast(true, 0, 4, TEXT("xinput"));
	// The cache names the interface after the pad's vendor, while the sound device keeps the name
	// as reported: "XInput 4" in one, "xinput 4" in the other. A connection alone marks no entry
	// as in use.
	EXPECT_EQ(Describe(), TEXT("Sandor 3 0, XInput 4 0"));
	EXPECT_EQ(Device(), TEXT("xinput 4"));

	struct FCase
	{
		int32 ControllerId;
		const TCHAR* Interface;
		const TCHAR* Cache;
		bool bControllerUsed;
	};
	// Each removal works on the cache left by the one before. Id 4 takes out the XInput entry, id
	// 9 matches nothing, and id 3 empties the cache, which clears bIsControllerUsed although the
	// fixture still lists both pads. The last case repeats the removal on an empty cache.
	const FCase Cases[] = {
		{4, TEXT("XInput"), TEXT("Sandor 3 0"), true},
		{9, TEXT("XInput"), TEXT("Sandor 3 0"), true},
		{3, TEXT("SANDOR"), TEXT(""), false},
		{3, TEXT("Sandor"), TEXT(""), false},
	};
	for (const FCase& Case : Cases)
	{
		FCoreDelegates::OnControllerConnectionChangeWithInterfaceName.Broadcast(false, 0, Case.ControllerId, Case.Interface);
		EXPECT_EQ(Describe(), Case.Cache) << Case.ControllerId;
		// A disconnection leaves the sound engine without a controller device even while the
		// Sandor pad is still cached, as after ids 4 and 9.
		EXPECT_EQ(Device(), TEXT("none")) << Case.ControllerId;
		EXPECT_EQ(SaveGame()->bIsControllerUsed, Case.bControllerUsed) << Case.ControllerId;
	}
	EXPECT_TRUE(Controller->bControllerRemoved);

	// After the controller ended play its handlers are gone.
	World->DestroyActor(Controller);
	// The delegate is global and outlives the actor, so a handler still bound would set the device
	// to Sandor 3 again.
	FCoreDelegates::OnControllerConnectionChangeWithInterfaceName.Broadcast(true, 0, 3, TEXT("Sandor"));
	EXPECT_EQ(Device(), TEXT("none"));
}

// The pad used: the first report fills the cache and marks the pad; later ones are skipped while
// they name the pad last used, unless something left the cache since.
TEST_F(FControllerCacheTest, UsageMarksThePadAndIsSkippedForThePadInUseUntilARemoval)
{
	FAkAudioDevice* Audio = FAkAudioDevice::Get();
	Audio->ResetRecording();
	FPlatformInputDevices::SetFixture({Pad(SandorVendor, 1), Pad(XBoxVendor, 0x02EA)});
	// Both attached pads are cached by this one report. Ids are counted per vendor, so each gets 0
	// and only the interface name says which of them was used.
	FCoreDelegates::OnControllerUsageChange.Broadcast(0, TEXT("Sandor"));
	EXPECT_EQ(Describe(), TEXT("Sandor 0 1, XInput 0 0"));
	EXPECT_EQ(SaveGame()->ControllerVendor, EControllerVendor::Sandor);
	ASSERT_NE(Audio->GetControllerDevice(), nullptr);
	EXPECT_EQ(Audio->GetControllerDevice()->DeviceGuid, Pad(SandorVendor, 1));

	Controller->bFirstCachedControllerIdSet = true;
	struct FCase
	{
		int32 ControllerId;
		const TCHAR* Interface;
		bool bRemoveFirst;
		// Total of device removals since the recording was reset. A report that counts raises it
		// by one, a skipped one leaves it alone; the report above accounts for the first.
		int32 Removals;
		const TCHAR* Cache;
	};
	// The first case names the pad last used in another letter case and is skipped, so the total
	// stays at 1. XInput is a different pad and makes it 2, and its repeat is skipped. After the
	// removal request the same report counts and makes it 3; it also clears bControllerRemoved, so
	// the last case is skipped again.
	const FCase Cases[] = {
		{0, TEXT("sandor"), false, 1, TEXT("Sandor 0 1, XInput 0 0")},
		{0, TEXT("XInput"), false, 2, TEXT("Sandor 0 0, XInput 0 1")},
		{0, TEXT("XInput"), false, 2, TEXT("Sandor 0 0, XInput 0 1")},
		// A removal asked for, even of nothing cached, makes the same report count again.
		{0, TEXT("XInput"), true, 3, TEXT("Sandor 0 0, XInput 0 1")},
		{0, TEXT("XInput"), false, 3, TEXT("Sandor 0 0, XInput 0 1")},
	};
	for (const FCase& Case : Cases)
	{
		if (Case.bRemoveFirst)
		{
			// Id 7 is not cached, so the entries stay as they are and only bControllerRemoved
			// changes.
			Controller->RemoveControllerFromCache(7, TEXT("Sandor"));
		}
		FCoreDelegates::OnControllerUsageChange.Broadcast(Case.ControllerId, Case.Interface);
		EXPECT_EQ(Audio->GetNumControllerDeviceRemovals(), Case.Removals) << Case.Interface << Case.bRemoveFirst;
		EXPECT_EQ(Describe(), Case.Cache) << Case.Interface << Case.bRemoveFirst;
	}
	EXPECT_FALSE(Controller->bControllerRemoved);
	// The saved vendor follows the reports that count: Sandor after the first one, XBox now.
	EXPECT_EQ(SaveGame()->ControllerVendor, EControllerVendor::XBox);
}

// The adaptive-trigger record the pad of the local player receives for each kind of effect, and
// the refusals.
TEST_F(FControllerCacheTest, TriggerEffectsReachTheLocalPlayersPadAsTheirRecord)
{
	IInputInterface* Pads = IInputInterface::Get();
	ASSERT_NE(Pads, nullptr);
	Pads->ResetRecording();
	// Effects are recorded per controller id, so the local player's id is the key under which they
	// have to appear.
	const int32 PadId = Controller->GetLocalPlayer()->GetControllerId();
	FInputTriggerEffect Effect;
	// The five values all differ, so a record with two of them swapped cannot pass.
	Effect.StartPosition = 1;
	Effect.Strength = 4;
	Effect.WeaponStartPosition = 5;
	Effect.WeaponEndPosition = 8;
	Effect.VibrationFrequency = 9;
	struct FCase
	{
		ETriggerEffectType Type;
		ETriggerButton Button;
		// The start position expected in the record: a Weapon effect sends WeaponStartPosition, 5,
		// and the other types send StartPosition, 1.
		uint8 Start;
	};
	const FCase Cases[] = {
		{ETriggerEffectType::Weapon, ETriggerButton::Right, 5},
		{ETriggerEffectType::Feedback, ETriggerButton::Left, 1},
		{ETriggerEffectType::Vibration, ETriggerButton::Both, 1},
		{ETriggerEffectType::Off, ETriggerButton::Right, 1},
	};
	for (const FCase& Case : Cases)
	{
		Effect.Type = Case.Type;
		EXPECT_TRUE(Controller->ApplyTriggerEffect(Case.Button, Effect));
		const FInputDeviceTriggerEffect Sent = Pads->GetTriggerEffects(PadId).Last();
		EXPECT_EQ(Sent.EffectType, int32(Case.Type));
		EXPECT_EQ(Sent.Button, int32(Case.Button));
		EXPECT_EQ(Sent.StartPosition, Case.Start) << int32(Case.Type);
		EXPECT_EQ(Sent.EndPosition, 8) << "always the weapon zone's end";
		EXPECT_EQ(Sent.Strength, 4);
		// The effect has a single strength, which fills both strength fields of the record.
		EXPECT_EQ(Sent.SecondStrength, 4);
		EXPECT_EQ(Sent.Frequency, 9);
	}
	EXPECT_EQ(Pads->GetTriggerEffects(PadId).Num(), 4);

	// Each refusal is set up alone and undone before the next, so each false has one cause. The
	// availability is a static switch and would stay off for later tests.
	Controller->SetDisableHaptics(true);
	EXPECT_FALSE(Controller->ApplyTriggerEffect(ETriggerButton::Right, Effect)) << "haptics off";
	Controller->SetDisableHaptics(false);
	IInputInterface::SetAvailable(false);
	EXPECT_FALSE(Controller->ApplyTriggerEffect(ETriggerButton::Right, Effect)) << "no input interface";
	IInputInterface::SetAvailable(true);
	EXPECT_EQ(Pads->GetTriggerEffects(PadId).Num(), 4) << "nothing sent when refused";

	// The pad speaker follows the game's switch.
	Controller->SetPadSpeakerState(true);
	// The state is optional: had the switch never reached the sound device, it would be unset and
	// equal to neither true nor false.
	EXPECT_EQ(FAkAudioDevice::Get()->GetSpeakerState(), TOptional<bool>(true));
	Controller->SetPadSpeakerState(false);
	EXPECT_EQ(FAkAudioDevice::Get()->GetSpeakerState(), TOptional<bool>(false));
}
