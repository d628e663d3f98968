#pragma once

#include "CoreMinimal.h"
#include "Misc/CoreMiscDefines.h"
#include "UObject/Object.h"
#include "RadudGenerationRules.generated.h"

class ULevelGenMap;
class ULevelGenRoomInfo;
class ULevelGenRoomInfos;
struct FLevelGenMapRoomInstance;
struct FRadudRoomSelection;

// What a filter's test says of one candidate. Drop removes it whatever the rule's exclusion
// says: the candidate lacks the room the test needs.
enum class ERadudRuleTest : uint8
{
	Fail,
	Pass,
	Drop,
};

/**
 * One step of a selection the generator's script composes: a picker adds candidates to the
 * context's set, a filter removes candidates that fail its test. Rules are configured only by
 * their Blueprint factories and change nothing but the context's set (the orientation filters
 * also note what they found on themselves).
 *
 * The two flags belong to the generator's rule pool and are not reflected, so Reset leaves them.
 */
UCLASS(Abstract)
class QUILLARK_API URadudRule : public UObject
{
	GENERATED_BODY()

public:
	URadudRule();

	// The line the generator's debug capture shows for the applied rule.
	virtual FString GetDebugDescription() const PURE_VIRTUAL(URadudRule::GetDebugDescription, return FString(););

	// Every reflected property of the actual class, inherited ones too, back to its zero value.
	void Reset();

	// Hands out a rule of Class from the generator's pool, reset; null when WorldContextObject
	// is not the generator, whose pool it is.
	static URadudRule* GetRadudRuleFromPool(UObject* WorldContextObject, UClass* Class);

	template <typename RuleType>
	static RuleType* GetRadudRuleFromPool(UObject* WorldContextObject)
	{
		return static_cast<RuleType*>(GetRadudRuleFromPool(WorldContextObject, RuleType::StaticClass()));
	}

	// Lies free in its class pool.
	bool bInRulePool = false;
	// A stored generation state refers to it, so it must not be handed out again.
	bool bHeldByGenState = false;

	// Room ids name a placed room to the script: its index plus RoomIdBase.
	static constexpr int32 RoomIdBase = 10000000;
	static constexpr int32 RoomIdLast = 19999999;
	static bool IsRoomId(int32 RoomId) { return RoomId >= RoomIdBase && RoomId <= RoomIdLast; }

	// The key is present and, when asked, its value equals Value ignoring case.
	static bool AttributeTest(const TMap<FName, FString>& Attributes, FName Name, const FString& Value, bool bMatchAlsoValue);
	static ERadudRuleTest PassIf(bool bPassed) { return bPassed ? ERadudRuleTest::Pass : ERadudRuleTest::Fail; }
	static const TCHAR* ExcludeSuffix(bool bExclude) { return bExclude ? TEXT(" (exclude)") : TEXT(""); }
	// "<Label>, name: '%s'[, value: '%s']%s", the shared text of every attribute filter.
	static FString AttributeDescription(const TCHAR* Label, FName Name, const FString& Value, bool bMatchAlsoValue, bool bExclude);

	// The placed room at RoomIndex, or null for a negative or unknown index.
	static const FLevelGenMapRoomInstance* FindPlacedRoom(const ULevelGenMap* Map, int32 RoomIndex);

	// Keeps a member when its test result differs from bExclude; dropped members go either way.
	template <typename TestType>
	static void FilterSelectedIndices(TSet<int32>& Selected, bool bExclude, TestType&& Test)
	{
		TSet<int32> Kept;
		for (const int32 Index : Selected)
		{
			const ERadudRuleTest Result = Test(Index);
			if (Result != ERadudRuleTest::Drop && (Result == ERadudRuleTest::Pass) != bExclude)
			{
				Kept.Add(Index);
			}
		}
		Selected = MoveTemp(Kept);
	}

	// The id filters: RoomOf gives a member's room index. An id outside the id range names no
	// room: nothing passes, so the set empties, or stays whole when excluding.
	template <typename RoomOfType>
	static void FilterByRoomId(TSet<int32>& Selected, int32 RoomId, bool bExclude, RoomOfType&& RoomOf)
	{
		if (!IsRoomId(RoomId))
		{
			if (!bExclude)
			{
				Selected.Empty();
			}
			return;
		}
		const int32 RoomIndex = RoomId % RoomIdBase;
		FilterSelectedIndices(Selected, bExclude, [&](int32 Index) { return PassIf(RoomOf(Index) == RoomIndex); });
	}

	// Keeps a room when its test result differs from bExclude; without a catalogue nothing is kept.
	static void FilterSelectedRooms(FRadudRoomSelection& Selected, const ULevelGenRoomInfos* RoomInfos, bool bExclude, TFunctionRef<bool(const ULevelGenRoomInfo&)> Test);
};

// The rule objects of one class: those handed out and those free for reuse.
USTRUCT()
struct QUILLARK_API FRadudRulePool
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<URadudRule*> ActiveRadudRules;

	UPROPERTY()
	TArray<URadudRule*> PooledRadudRules;
};
