// The gameplay-type tracker: each type's rules in their order, and its poll of the audio manager.
#include "Engine/World.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Social/SocialGameplaytype.h"
#include "SocialNetTest.h"

namespace
{
using G = USocialGameplaytype;
constexpr EAudioGameplayType None = EAudioGameplayType::None;
constexpr EAudioGameplayType Explore = EAudioGameplayType::Explore;
constexpr EAudioGameplayType Combat = EAudioGameplayType::Combat;
constexpr EAudioCameraPerspective First = EAudioCameraPerspective::FirstPerson;
constexpr EAudioCameraPerspective Third = EAudioCameraPerspective::ThirdPerson;

// A row of a rule table: the type held now, what a poll would see, and the type expected next.
// Both NextType and SettledType are tested with such rows, and they can rightly differ on the same
// inputs.
struct FRuleCase
{
	const TCHAR* What;
	uint8 From;
	bool bLow;
	EAudioGameplayType Gameplay;
	// Rooms are recognised by a part of their name in either case, so "RoomBoss" and "BOSS_Arena"
	// both count as boss rooms.
	const TCHAR* Room;
	// The threat is also matched by a part of the word: "None" and "ThreatNone" are both calm, and
	// "high" does as well as "High". An empty text is not calm and leads to combat.
	const TCHAR* Threat;
	EAudioCameraPerspective Perspective;
	bool bPhoto;
	uint8 To;

	// From is left out because the rules take the current type as a separate argument.
	FSocialGameplaytypeInputs Inputs() const
	{
		FSocialGameplaytypeInputs Out;
		Out.bLow = bLow;
		Out.Gameplay = Gameplay;
		Out.Room = Room;
		Out.Threat = Threat;
		Out.Perspective = Perspective;
		Out.bPhoto = bPhoto;
		return Out;
	}
};
} // namespace

TEST(SocialGameplaytypeRules, EachTypesRulesInTheirOrderTheLastThatHoldsWins)
{
	// The rules of a type are all tried and a later match replaces an earlier one, so rows that
	// satisfy several rules pin down their order. From Exploring, "BOSS_Arena" meets the boss rule
	// and the arena rule and ends in InArena. "Start_Arena" in first person also has low health,
	// combat music, an empty threat and photo mode, and still ends in InShip. From InCombat, a
	// calm threat beats low health and gives Exploring. When no rule holds the type stays, as in
	// the rows that expect From again.
	const FRuleCase Cases[] = {
		{TEXT("calm exploring stays"), G::Exploring, false, Explore, TEXT("Cave"), TEXT("None"), Third, false, G::Exploring},
		{TEXT("low health"), G::Exploring, true, Explore, TEXT("Cave"), TEXT("None"), Third, false, G::AboutToDie},
		{TEXT("no gameplay: returning"), G::Exploring, false, None, TEXT("Cave"), TEXT("None"), Third, false, G::Returning},
		{TEXT("photo mode"), G::Exploring, false, Explore, TEXT("Cave"), TEXT("None"), Third, true, G::PhotoMode},
		{TEXT("boss and arena: arena comes later"), G::Exploring, false, Explore, TEXT("BOSS_Arena"), TEXT("None"), Third, false, G::InArena},
		{TEXT("boss room"), G::Exploring, false, Explore, TEXT("RoomBoss"), TEXT("None"), Third, false, G::InBossfight},
		{TEXT("photo in a shop: shop comes later"), G::Exploring, false, Explore, TEXT("Shop"), TEXT("None"), Third, true, G::InShop},
		{TEXT("empty threat: combat"), G::Exploring, false, Explore, TEXT("Cave"), TEXT(""), Third, false, G::InCombat},
		{TEXT("a middling threat: combat"), G::Exploring, false, Explore, TEXT("Cave"), TEXT("Medium"), Third, false, G::InCombat},
		{TEXT("a high threat alone is not combat"), G::Exploring, false, Explore, TEXT("Cave"), TEXT("high"), Third, false, G::Exploring},
		{TEXT("combat music in a shop"), G::Exploring, false, Combat, TEXT("Shop"), TEXT("None"), Third, false, G::InCombat},
		{TEXT("the start room in first person wins over all"), G::Exploring, true, Combat, TEXT("Start_Arena"), TEXT(""), First, true, G::InShip},
		{TEXT("the start room in third person"), G::Exploring, false, Explore, TEXT("Start"), TEXT("None"), Third, false, G::Exploring},
		{TEXT("combat: high threat"), G::InCombat, false, Combat, TEXT("Cave"), TEXT("High"), Third, false, G::InHeavyCombat},
		{TEXT("combat: calm threat wins over low health"), G::InCombat, true, Combat, TEXT("Cave"), TEXT("None"), Third, false, G::Exploring},
		{TEXT("combat: explore music"), G::InCombat, false, Explore, TEXT("Cave"), TEXT("High"), Third, false, G::Exploring},
		{TEXT("combat: low health"), G::InCombat, true, Combat, TEXT("Cave"), TEXT("Medium"), Third, false, G::AboutToDie},
		{TEXT("heavy: a calm threat keeps it"), G::InHeavyCombat, false, Combat, TEXT("Cave"), TEXT("None"), Third, false, G::InHeavyCombat},
		{TEXT("heavy: back to combat"), G::InHeavyCombat, false, Combat, TEXT("Cave"), TEXT("Medium"), Third, false, G::InCombat},
		{TEXT("heavy: not without combat music"), G::InHeavyCombat, false, Explore, TEXT("Cave"), TEXT("Medium"), Third, false, G::InHeavyCombat},
		{TEXT("heavy: low health"), G::InHeavyCombat, true, Explore, TEXT("Cave"), TEXT("None"), Third, false, G::AboutToDie},
		{TEXT("dying: no gameplay"), G::AboutToDie, true, None, TEXT("Cave"), TEXT("None"), Third, false, G::Returning},
		{TEXT("dying: recovery wins over no gameplay"), G::AboutToDie, false, None, TEXT("Cave"), TEXT("None"), Third, false, G::Exploring},
		{TEXT("returning: until explore music"), G::Returning, false, Combat, TEXT("Cave"), TEXT("None"), Third, false, G::Returning},
		{TEXT("returning: explore music"), G::Returning, true, Explore, TEXT("Cave"), TEXT("None"), Third, false, G::Exploring},
		{TEXT("arena: low health"), G::InArena, true, Combat, TEXT("Arena"), TEXT("High"), Third, false, G::AboutToDie},
		{TEXT("arena: left the arena"), G::InArena, true, Combat, TEXT("Cave"), TEXT("High"), Third, false, G::Exploring},
		{TEXT("boss: still in the boss room"), G::InBossfight, false, Explore, TEXT("Boss"), TEXT("None"), Third, false, G::InBossfight},
		{TEXT("boss: left with explore music"), G::InBossfight, false, Explore, TEXT("Cave"), TEXT("None"), Third, false, G::Exploring},
		{TEXT("boss: left in combat"), G::InBossfight, false, Combat, TEXT("Cave"), TEXT("None"), Third, false, G::InBossfight},
		{TEXT("ship: first person keeps it"), G::InShip, true, None, TEXT("Cave"), TEXT(""), First, true, G::InShip},
		{TEXT("ship: third person"), G::InShip, false, Explore, TEXT("Start"), TEXT("None"), Third, false, G::Exploring},
		{TEXT("shop: combat music keeps it"), G::InShop, false, Combat, TEXT("Cave"), TEXT("None"), Third, false, G::InShop},
		{TEXT("shop: explore music"), G::InShop, false, Explore, TEXT("Shop"), TEXT("None"), Third, false, G::Exploring},
		{TEXT("photo: still on"), G::PhotoMode, true, None, TEXT("Boss"), TEXT(""), Third, true, G::PhotoMode},
		{TEXT("photo: off"), G::PhotoMode, false, Combat, TEXT("Boss"), TEXT(""), Third, false, G::Exploring},
	};
	for (const FRuleCase& Case : Cases)
	{
		// This is a single step of the bare rules, with no check whether the next poll would undo
		// it. SettledType adds that check and has its own tests further down.
		EXPECT_EQ(G::NextType(Case.From, Case.Inputs()), Case.To) << Case.What;
	}
}

namespace
{
class FSocialGameplaytypeTest : public FSocialNetTest
{
protected:
	// Spawns a manager only when the world has none, so that the test changes the same one that
	// the tracker finds through AAudioManager::Get.
	AAudioManager* Audio()
	{
		AAudioManager* Found = AAudioManager::Get(ServerWorld);
		return Found != nullptr ? Found : Cast<AAudioManager>(ServerWorld->SpawnActor(AAudioManager::StaticClass()));
	}
};
} // namespace

TEST_F(FSocialGameplaytypeTest, ThePollReadsTheAudioManagerAndItsTextIsOnePollBehind)
{
	USocialGameplaytype* Tracker = NewObject<USocialGameplaytype>(HostInstance());
	// Get is asked again after each Destroy until it finds nothing, because the first poll has to
	// run in a world without an audio manager.
	for (AAudioManager* Existing = AAudioManager::Get(ServerWorld); Existing != nullptr; Existing = AAudioManager::Get(ServerWorld))
	{
		Existing->Destroy();
	}
	Tracker->PollGameplaytype();
	EXPECT_EQ(Tracker->GetCurrentType(), G::Exploring) << "no audio manager: nothing changes";

	AAudioManager* Manager = Audio();
	ASSERT_EQ(AAudioManager::Get(ServerWorld), Manager);
	// A fresh manager has an empty threat level, which counts as combat, so this poll moves from
	// Exploring to InCombat. The text is set from the type held before the move and therefore
	// still says Exploring.
	Tracker->PollGameplaytype();
	EXPECT_EQ(Tracker->GetCurrentType(), G::InCombat) << "no threat level set yet";
	EXPECT_EQ(Tracker->GetGameplaytype(), TEXT("Exploring")) << "the text is the type before the poll";

	// The same lag the other way: the poll publishes InCombat and then moves to Exploring on the
	// calm threat, and it takes one more poll for the text to follow.
	Manager->SetCurrentThreatLevel(TEXT("ThreatNone"));
	Tracker->PollGameplaytype();
	EXPECT_EQ(Tracker->GetGameplaytype(), TEXT("InCombat"));
	EXPECT_EQ(Tracker->GetCurrentType(), G::Exploring);
	Tracker->PollGameplaytype();
	EXPECT_EQ(Tracker->GetGameplaytypeNoSpaces(), TEXT("Exploring"));
}

TEST_F(FSocialGameplaytypeTest, TheDesktopBackEndPublishesTheTrackersWord)
{
	Audio();
	USocialTestPCManager* Manager = NewObject<USocialTestPCManager>(HostInstance());
	// A raw local pointer does not protect the object from garbage collection, so it is rooted for
	// as long as it ticks and released at the end.
	Manager->AddToRoot();
	Manager->Initialize();
	// The first tick publishes the type the tracker started with and moves on to InCombat, so the
	// new word cannot appear before the second tick.
	Manager->Tick(0.016f);
	EXPECT_EQ(Manager->GetGameplayTypeString(), TEXT("Exploring"));
	Manager->Tick(0.016f);
	EXPECT_EQ(Manager->GetGameplayTypeString(), TEXT("InCombat")) << "the empty threat level counts as combat";
	Manager->RemoveFromRoot();
}

// The rules of some pairs of types send the player back and forth on the same inputs; a poll
// must not follow them, or the presence would change every frame while nothing happens.
TEST(SocialGameplaytypeRules, EverySteadyStateSettlesOnOneType)
{
	const EAudioGameplayType Gameplays[] = {None, Explore, Combat};
	// The last room matches the boss, arena, shop and start rules at once, which brings in
	// conflicts that the plain names cannot.
	const TCHAR* Rooms[] = {TEXT("Cave"), TEXT("Boss"), TEXT("Arena"), TEXT("Shop"), TEXT("Start"), TEXT("Boss_Arena_Shop_Start")};
	const TCHAR* Threats[] = {TEXT(""), TEXT("ThreatNone"), TEXT("ThreatLow"), TEXT("ThreatMedium"), TEXT("ThreatHigh"), TEXT("ThreatHeavy")};
	const EAudioCameraPerspective Perspectives[] = {First, Third};
	int32 Settled = 0;
	// Bit 0 is low health and bit 1 photo mode, so the values 0 to 3 give the four combinations.
	// With 3 kinds of music, 6 rooms, 6 threats and 2 perspectives that makes 864 sets of inputs.
	for (int32 Flags = 0; Flags < 4; ++Flags)
	{
		for (EAudioGameplayType Gameplay : Gameplays)
		{
			for (const TCHAR* Room : Rooms)
			{
				for (const TCHAR* Threat : Threats)
				{
					for (EAudioCameraPerspective Perspective : Perspectives)
					{
						FSocialGameplaytypeInputs Inputs;
						Inputs.bLow = (Flags & 1) != 0;
						Inputs.bPhoto = (Flags & 2) != 0;
						Inputs.Gameplay = Gameplay;
						Inputs.Room = Room;
						Inputs.Threat = Threat;
						Inputs.Perspective = Perspective;
						// The loop walks the numeric values from Exploring to PhotoMode, so a type
						// numbered outside that range would not be covered.
						for (uint8 Start = G::Exploring; Start <= G::PhotoMode; ++Start)
						{
							uint8 Type = Start;
							// A chain of several moves is allowed, so ten polls on unchanged
							// inputs give it time to end. One more poll must then return the same
							// type; two types that kept sending each other back would still be
							// moving and fail here.
							for (int32 Poll = 0; Poll < 10; ++Poll)
							{
								Type = G::SettledType(Type, Inputs);
							}
							const bool bSteady = G::SettledType(Type, Inputs) == Type;
							Settled += bSteady ? 1 : 0;
							EXPECT_TRUE(bSteady) << "from " << Start << " with gameplay " << static_cast<int32>(Gameplay) << ", room " << Room
												 << ", threat " << Threat << ", low " << Inputs.bLow << ", photo " << Inputs.bPhoto << ": still moving from " << Type;
						}
					}
				}
			}
		}
	}
	// Without this count the test would also pass if the loops never reached their body.
	EXPECT_GT(Settled, 0);
}

TEST(SocialGameplaytypeRules, APollDoesNotFollowARuleThatWouldSendItStraightBack)
{
	// The first two rows have the same inputs and different answers. From Exploring the threat
	// asks for InCombat, and from InCombat the explore music asks for Exploring; as each move
	// would be undone by the next poll, both stay where they are. The fourth row is the same kind
	// of pair, combat music against a calm threat. With combat music and "ThreatLow", InCombat has
	// no rule leading back, so that move is made.
	const FRuleCase Cases[] = {
		{TEXT("explore music, middling threat: stays exploring"), G::Exploring, false, Explore, TEXT("Cave"), TEXT("ThreatLow"), Third, false, G::Exploring},
		{TEXT("explore music, middling threat: stays in combat"), G::InCombat, false, Explore, TEXT("Cave"), TEXT("ThreatLow"), Third, false, G::InCombat},
		{TEXT("combat music, high threat: stays heavy"), G::InHeavyCombat, false, Combat, TEXT("Cave"), TEXT("ThreatHigh"), Third, false, G::InHeavyCombat},
		{TEXT("combat music, no threat: stays exploring"), G::Exploring, false, Combat, TEXT("Cave"), TEXT("ThreatNone"), Third, false, G::Exploring},
		{TEXT("a move that holds is made"), G::Exploring, false, Combat, TEXT("Cave"), TEXT("ThreatLow"), Third, false, G::InCombat},
		{TEXT("and goes on to heavy combat"), G::InCombat, false, Combat, TEXT("Cave"), TEXT("ThreatHigh"), Third, false, G::InHeavyCombat},
		{TEXT("a calm threat ends combat"), G::InCombat, false, Explore, TEXT("Cave"), TEXT("ThreatNone"), Third, false, G::Exploring},
	};
	for (const FRuleCase& Case : Cases)
	{
		EXPECT_EQ(G::SettledType(Case.From, Case.Inputs()), Case.To) << Case.What;
	}
}
