// The helper library's input part: which game controllers are attached and of which vendor, the
// player controller's cache of them, and queries of keys against the input bindings.

#include "CorvainHelperLibrary.h"

#include "AkAudioDevice.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "CorvainSaveGameTypes.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/PlatformInputDevices.h"
#include "Input/Events.h"
#include "Misc/Guid.h"

// Four hexadecimal digits, the width to which the vendor half of a product id is cut, so the two
// compare directly.
const TCHAR* const UCorvainHelperLibrary::SandorVendorId = TEXT("1D79");
// An id listed here or among the wireless ones below turns the answer for a Sandor-family vendor
// from Sandor into Sandor_QV4.
const TCHAR* const UCorvainHelperLibrary::SandorPreviousProductIds[9] = {
	TEXT("4101"), TEXT("4102"), TEXT("4103"), TEXT("4104"), TEXT("4105"), TEXT("4106"), TEXT("4107"), TEXT("4108"), TEXT("4109")};
const TCHAR* const UCorvainHelperLibrary::SandorPreviousWirelessProductIds[2] = {TEXT("4201"), TEXT("4202")};
// Together with PlaceholderControllerId this marks a cache entry whose vendor and id have not been
// worked out yet.
const TCHAR* const UCorvainHelperLibrary::PlaceholderInterfaceName = TEXT("Placeholder");

namespace
{
const TCHAR* const SandorInterfaceName = TEXT("Sandor");
const TCHAR* const XInputInterfaceName = TEXT("XInput");
const TCHAR* const SpeakerDeviceName = TEXT("Wireless Controller");
// The walk over the sound engine's outputs stops here even if it never returns null.
constexpr int32 MaxOutputDevices = 64;

// N is deduced from the array, so a list can grow without a separate count. Case is ignored, as
// the ids are hexadecimal text.
template <int32 N>
bool IsListed(const TCHAR* const (&List)[N], const TCHAR* Id)
{
	for (const TCHAR* Entry : List)
	{
		if (FCString::Stricmp(Entry, Id) == 0)
		{
			return true;
		}
	}
	return false;
}

// The first word as eight upper-case hexadecimal digits, always 32 bits wide.
FString FormatFirstWord(const FGuid& ProductId)
{
	// The low half is the vendor and the high half the product. A first word of 0x02D1045E becomes
	// "02D1045E", so Left(4) is product 02D1 and Right(4) vendor 045E. Without the zero padding
	// the text would be "2D1045E" and Left(4) would wrongly give 2D10.
	return FString::Printf(TEXT("%08X"), ProductId.A);
}

// Only SandorVendorId itself matches here, not the wider family of GetControllerTypeFromIDs. A pad
// of vendor 0F0D is typed as Sandor there but gets the XInput interface in the cache.
bool IsSandorProductId(const FGuid& ProductId)
{
	return FormatFirstWord(ProductId).Right(4).Equals(UCorvainHelperLibrary::SandorVendorId, ESearchCase::IgnoreCase);
}

// Works from the GUID alone, so that has to be set first.
void Classify(FCachedControllerData& Entry)
{
	Entry.isSandorController = IsSandorProductId(Entry.GUID);
	Entry.ControllerInterface = Entry.isSandorController ? SandorInterfaceName : XInputInterfaceName;
}

// The pointer leads into Cache and goes stale once the array grows or shrinks.
const FCachedControllerData* FindByGuid(const TArray<FCachedControllerData>& Cache, const FGuid& ProductId)
{
	return Cache.FindByPredicate([&ProductId](const FCachedControllerData& Entry) { return Entry.GUID == ProductId; });
}

// Takes out one entry at most, and does not compare GUIDs: the caller removes as many placeholders
// as it adds resolved entries, so which one goes first does not matter.
void RemoveFirstPlaceholder(TArray<FCachedControllerData>& Cache)
{
	const int32 Index = Cache.IndexOfByPredicate([](const FCachedControllerData& Entry) {
		return Entry.ControllerId == UCorvainHelperLibrary::PlaceholderControllerId
			&& Entry.ControllerInterface.Equals(UCorvainHelperLibrary::PlaceholderInterfaceName, ESearchCase::IgnoreCase);
	});
	if (Index != INDEX_NONE)
	{
		Cache.RemoveAt(Index);
	}
}

// Every placeholder of Snapshot gets its interface and an id counted per vendor from 0; the
// controller's cache swaps one placeholder for each resolved entry.
void ResolvePlaceholders(TArray<FCachedControllerData>& Snapshot, TArray<FCachedControllerData>& Cache)
{
	// The two vendors are counted separately: placeholders in the order Sandor, XInput, Sandor
	// receive the ids 0, 0 and 1.
	int32 NextSandorId = 0;
	int32 NextXInputId = 0;
	for (FCachedControllerData& Entry : Snapshot)
	{
		if (Entry.ControllerId != UCorvainHelperLibrary::PlaceholderControllerId)
		{
			continue;
		}
		// Placeholders are cached as in use; once resolved, an entry no longer claims to be the
		// controller last used.
		Entry.inUse = false;
		Classify(Entry);
		Entry.ControllerId = Entry.isSandorController ? NextSandorId++ : NextXInputId++;
		// One out and one in keeps the cache's size. The loop runs over Snapshot, a separate
		// array, so changing Cache here does not disturb it.
		RemoveFirstPlaceholder(Cache);
		Cache.Add(Entry);
	}
}

// Action and axis mappings keep their name in differently named fields; NameOf reads the right
// one, so both share this search.
template <typename MappingType, typename NameOf>
bool AnyMappingBinds(const TArray<MappingType>& Mappings, NameOf MappingName, FName Name, const FKey& Key)
{
	for (const MappingType& Mapping : Mappings)
	{
		if (MappingName(Mapping) == Name && Mapping.Key == Key)
		{
			return true;
		}
	}
	return false;
}

// Looks through the project's input settings, first the action and then the axis mappings.
// Modifier keys of a mapping such as Shift or Ctrl are not considered.
bool IsKeyBound(const FKey& Key, FName InputAction)
{
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	if (Settings == nullptr)
	{
		return false;
	}
	return AnyMappingBinds(Settings->GetActionMappings(), [](const FInputActionKeyMapping& Mapping) { return Mapping.ActionName; }, InputAction, Key)
		|| AnyMappingBinds(Settings->GetAxisMappings(), [](const FInputAxisKeyMapping& Mapping) { return Mapping.AxisName; }, InputAction, Key);
}
} // namespace

// Judges by the first controller listed only.
EControllerVendor UCorvainHelperLibrary::GetControllerType()
{
	TArray<FGuid> ProductIds;
	const bool bListed = FPlatformInputDevices::EnumerateGameControllers(ProductIds);
	// Tested before bListed, so an empty list means None even when the enumeration failed. A
	// failure that still produced ids answers Unidentified.
	if (ProductIds.IsEmpty())
	{
		return EControllerVendor::None;
	}
	if (!bListed)
	{
		return EControllerVendor::Unidentified;
	}
	const FString FirstWord = FormatFirstWord(ProductIds[0]);
	return GetControllerTypeFromIDs(*FirstWord.Right(4), *FirstWord.Left(4));
}

// The success flag is not passed on; after a failure the caller gets whatever was listed, possibly
// nothing.
TArray<FGuid> UCorvainHelperLibrary::GetControllerGUIDs()
{
	TArray<FGuid> ProductIds;
	FPlatformInputDevices::EnumerateGameControllers(ProductIds);
	return ProductIds;
}

// The order of the tests matters: vendors 0F0D, 1532 and 0738 stand in both family lists, and the
// Sandor test comes first and claims them. Vendor 045E with product 02D1 gives XBox, while the
// same vendor with an unlisted product gives XBox_360. A vendor in neither list gives Switch for
// 057E and XBox otherwise.
EControllerVendor UCorvainHelperLibrary::GetControllerTypeFromIDs(const TCHAR* VendorId, const TCHAR* ProductId)
{
	static const TCHAR* const SandorFamilyVendors[] = {SandorVendorId, TEXT("0F0D"), TEXT("146B"), TEXT("1532"), TEXT("0738")};
	static const TCHAR* const XBoxFamilyVendors[] = {TEXT("045E"), TEXT("0E6F"), TEXT("0F0D"), TEXT("0738"), TEXT("24C6"), TEXT("1532"), TEXT("046D"),
		TEXT("06A3"), TEXT("12AB"), TEXT("15E4"), TEXT("162E"), TEXT("1689"), TEXT("1BAD"), TEXT("1430")};
	static const TCHAR* const XBoxProducts[] = {TEXT("02D1"), TEXT("0B02"), TEXT("02DD"), TEXT("02EA"), TEXT("02E3"), TEXT("02FF"), TEXT("013A"),
		TEXT("0158"), TEXT("0067"), TEXT("4A01"), TEXT("541A"), TEXT("561A"), TEXT("551A"), TEXT("543A"), TEXT("542A"), TEXT("0139"), TEXT("0346"),
		TEXT("0A00"), TEXT("0A03")};
	if (IsListed(SandorFamilyVendors, VendorId))
	{
		const bool bPrevious = IsListed(SandorPreviousProductIds, ProductId) || IsListed(SandorPreviousWirelessProductIds, ProductId);
		return bPrevious ? EControllerVendor::Sandor_QV4 : EControllerVendor::Sandor;
	}
	if (IsListed(XBoxFamilyVendors, VendorId))
	{
		return IsListed(XBoxProducts, ProductId) ? EControllerVendor::XBox : EControllerVendor::XBox_360;
	}
	return FCString::Stricmp(VendorId, TEXT("057E")) == 0 ? EControllerVendor::Switch : EControllerVendor::XBox;
}

// Hands the player controller one placeholder for each attached controller, without telling
// vendors apart. UpdateCachedControllers later turns them into classified entries.
void UCorvainHelperLibrary::UpdateFirstCachedController(ACorvainPlayerController* CorvainPlayerController)
{
	if (!IsValid(CorvainPlayerController))
	{
		return;
	}
	for (const FGuid& ProductId : GetControllerGUIDs())
	{
		FCachedControllerData Placeholder;
		Placeholder.GUID = ProductId;
		Placeholder.ControllerInterface = PlaceholderInterfaceName;
		Placeholder.ControllerId = PlaceholderControllerId;
		// GetLastUsedControllerType looks for this flag, so a placeholder can answer it before it
		// has been resolved; it needs only the GUID.
		Placeholder.inUse = true;
		CorvainPlayerController->CacheController(Placeholder);
	}
}

void UCorvainHelperLibrary::UpdateCachedControllers(ACorvainPlayerController* CorvainPlayerController, int32 ControllerId, const FString& ControllerInterfaceName)
{
	if (!IsValid(CorvainPlayerController))
	{
		return;
	}
	// A reference, so the additions and removals below change the player controller's own cache.
	TArray<FCachedControllerData>& Cache = CorvainPlayerController->GetCachedControllers();
	// Lookups go against this copy of the state at entry, so entries added during the loop do not
	// count as known. Two new controllers with the same product id therefore both get an entry.
	TArray<FCachedControllerData> Snapshot = Cache;
	for (const FGuid& ProductId : GetControllerGUIDs())
	{
		if (FindByGuid(Snapshot, ProductId) == nullptr)
		{
			FCachedControllerData Entry;
			Entry.GUID = ProductId;
			Classify(Entry);
			// A controller seen for the first time takes the caller's id, whereas resolved
			// placeholders get counted ones.
			Entry.ControllerId = ControllerId;
			Entry.inUse = false;
			Cache.Add(Entry);
			continue;
		}
		// Reached for a product that was cached before this call. It resolves all placeholders of
		// the snapshot at once, not just the one for this product.
		ResolvePlaceholders(Snapshot, Cache);
		CorvainPlayerController->bCachedControllersResolved = true;
	}
}

// The first cache entry in use decides; with none in use the answer is Unidentified, not None.
EControllerVendor UCorvainHelperLibrary::GetLastUsedControllerType(ACorvainPlayerController* CorvainPlayerController)
{
	if (!IsValid(CorvainPlayerController))
	{
		return EControllerVendor::Unidentified;
	}
	for (const FCachedControllerData& Entry : CorvainPlayerController->GetCachedControllers())
	{
		if (Entry.inUse)
		{
			const FString FirstWord = FormatFirstWord(Entry.GUID);
			return GetControllerTypeFromIDs(*FirstWord.Right(4), *FirstWord.Left(4));
		}
	}
	return EControllerVendor::Unidentified;
}

bool UCorvainHelperLibrary::IsControllerSpeakerAvailable(const UObject* WorldContextObject)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	// Compares by the enum's order: only vendors declared before Sandor_QV4 go on to the device
	// search, so reordering EControllerVendor changes the answer.
	if (SaveGame == nullptr || static_cast<uint8>(SaveGame->ControllerVendor) >= static_cast<uint8>(EControllerVendor::Sandor_QV4))
	{
		return false;
	}
	const FAkAudioDevice* AudioDevice = FAkAudioDevice::Get();
	if (AudioDevice == nullptr)
	{
		return false;
	}
	for (int32 Index = 0; Index < MaxOutputDevices; ++Index)
	{
		const TCHAR* Name = AudioDevice->GetWindowsDeviceName(Index);
		// A null name marks the end of the outputs, so the search has seen them all.
		if (Name == nullptr)
		{
			return false;
		}
		// A case-sensitive search for part of the name, because the system's device name may have
		// other words around it.
		if (FCString::Strstr(Name, SpeakerDeviceName) != nullptr)
		{
			return true;
		}
	}
	return false;
}

bool UCorvainHelperLibrary::IsBoundForInputAction(const FKeyEvent& KeyEvent, FName InputAction)
{
	return IsKeyBound(KeyEvent.GetKey(), InputAction);
}

// Asks about the button that caused this event, not others that may be held down at the time.
bool UCorvainHelperLibrary::IsMouseBoundForInputAction(const FPointerEvent& PointerEvent, FName InputAction)
{
	return IsKeyBound(PointerEvent.GetEffectingButton(), InputAction);
}

// Looks at the local player with index 0 only, and at action mappings only, unlike the two
// bound-key queries above, which also search the axes.
bool UCorvainHelperLibrary::IsInputActionDown(FName InputAction, UObject* WorldContextObj)
{
	const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(WorldContextObj, 0);
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	if (!IsValid(Controller) || !IsValid(Settings))
	{
		return false;
	}
	for (const FInputActionKeyMapping& Mapping : Settings->GetActionMappings())
	{
		// One held key is enough when an action has several. Analog axis keys are passed over,
		// since they have a value rather than a pressed state.
		if (Mapping.ActionName == InputAction && !Mapping.Key.IsFloatAxis() && Controller->IsInputKeyDown(Mapping.Key))
		{
			return true;
		}
	}
	return false;
}
