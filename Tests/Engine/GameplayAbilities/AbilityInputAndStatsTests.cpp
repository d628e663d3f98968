/*
 * Checks two ways in which data reaches an ability system component: input actions that are bound
 * from the names of an enum, and attribute values that are filled from a data table. The fixture
 * builds a playing world with one ability actor and an input component that no player drives; Fire
 * takes the player's place by running the bound delegates. Abilities are then given with an input
 * number equal to an enumerator's value, which is what links an action name to an ability.
 */
#include "AbilityTestTypes.h"
#include "Components/InputComponent.h"
#include "Engine/DataTable.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

namespace
{
	class FAbilityInputAndStatsTest : public testing::Test
	{
	protected:
		// The world begins play before the actor is spawned, so the actor and its component are
		// fully started when a test gets them. The log is shared between tests and has to be
		// emptied here.
		void SetUp() override
		{
			AbilityTestLog().Reset();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AbilityInputTestMap"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Actor = World->SpawnActor<ATestAbilityActor>();
			Component = Actor->AbilitySystem;
			Input = NewObject<UInputComponent>(Actor, TEXT("Input"));
		}

		// The world goes first, so that the collection can free the actors it held. The fixture's
		// raw pointers are dead afterwards.
		void TearDown() override
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// With INDEX_NONE no enumerator doubles as confirm, and confirming is left to the
		// separately named action.
		void Bind(const TCHAR* EnumName, int32 ConfirmID = INDEX_NONE)
		{
			Component->BindAbilityActivationToInputComponent(Input, FGameplayAbilityInputBinds(TEXT("ConfirmAbilityTarget"), TEXT("CancelAbilityTarget"), EnumName, ConfirmID));
		}

		// One text per binding, in binding order, so a test can compare names, events and order at
		// once.
		TArray<FString> Bindings() const
		{
			TArray<FString> Result;
			for (int32 Index = 0; Index < Input->GetNumActionBindings(); ++Index)
			{
				const FInputActionBinding& Binding = Input->GetActionBinding(Index);
				Result.Add(FString::Printf(TEXT("%s %s"), *Binding.ActionName.ToString(), Binding.KeyEvent == IE_Pressed ? TEXT("pressed") : TEXT("released")));
			}
			return Result;
		}

		// Runs the handlers bound to the action's event, as the player input does.
		void Fire(const TCHAR* ActionName, EInputEvent Event)
		{
			for (int32 Index = 0; Index < Input->GetNumActionBindings(); ++Index)
			{
				FInputActionBinding& Binding = Input->GetActionBinding(Index);
				if (Binding.ActionName == FName(ActionName) && Binding.KeyEvent == Event)
				{
					Binding.ActionDelegate.ExecuteIfBound();
				}
			}
		}

		// The handle must belong to an ability the component still has, because the spec is used
		// without a null check.
		UTestAbility* Instance(FGameplayAbilitySpecHandle Handle) const
		{
			return Cast<UTestAbility>(Component->FindAbilitySpecFromHandle(Handle)->GetPrimaryInstance());
		}

		UDataTable* MakeTable(const TCHAR* Csv, UScriptStruct* RowStruct = FAttributeMetaData::StaticStruct())
		{
			UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
			// The row type has to be set before the import, which matches the CSV columns against
			// its properties. An empty list of problems means the text was read in full.
			Table->RowStruct = RowStruct;
			EXPECT_TRUE(Table->CreateTableFromCSVString(Csv).IsEmpty());
			return Table;
		}

		UWorld* World = nullptr;
		ATestAbilityActor* Actor = nullptr;
		UTestAbilitySystemComponent* Component = nullptr;
		UInputComponent* Input = nullptr;
	};
}

TEST_F(FAbilityInputAndStatsTest, EachEnumeratorsActionsPressAndReleaseTheAbilitiesOfItsValue)
{
	Bind(TEXT("ETestAbilityInput"));
	// An enumerator gets a press and a release binding, while confirm and cancel react to the
	// press alone.
	EXPECT_EQ(Bindings(), (TArray<FString>{TEXT("Jump pressed"), TEXT("Jump released"), TEXT("Melee pressed"), TEXT("Melee released"), TEXT("ConfirmAbilityTarget pressed"),
							  TEXT("CancelAbilityTarget pressed")}));
	const FGameplayAbilitySpecHandle Melee = Component->GiveAbility(FGameplayAbilitySpec(UTestAbility::StaticClass(), 1, int32(ETestAbilityInput::Melee)));
	UTestAbility* Ability = Instance(Melee);

	Fire(TEXT("Jump"), IE_Pressed);
	EXPECT_FALSE(Ability->IsActive());
	Fire(TEXT("Melee"), IE_Pressed);
	ASSERT_TRUE(Ability->IsActive());
	EXPECT_TRUE(Ability->bInputHeldAtActivation);
	// The first press activated the ability and didn't count as a press on it. This one finds it
	// active and is passed on, so Activations stays at 1 and Presses becomes 1.
	Fire(TEXT("Melee"), IE_Pressed);
	Fire(TEXT("Melee"), IE_Released);
	EXPECT_EQ(Ability->Activations, 1);
	EXPECT_EQ(Ability->Presses, 1);
	EXPECT_EQ(Ability->Releases, 1);
	EXPECT_FALSE(Component->FindAbilitySpecFromHandle(Melee)->InputPressed);

	int32 Confirms = 0;
	int32 Cancels = 0;
	Component->GenericLocalConfirmCallbacks.AddLambda([&Confirms]() { ++Confirms; });
	Component->GenericLocalCancelCallbacks.AddLambda([&Cancels]() { ++Cancels; });
	Fire(TEXT("ConfirmAbilityTarget"), IE_Pressed);
	Fire(TEXT("CancelAbilityTarget"), IE_Pressed);
	EXPECT_EQ(Confirms, 1);
	EXPECT_EQ(Cancels, 1);
}

TEST_F(FAbilityInputAndStatsTest, AConfirmInputIdConfirmsInsteadOfPressingAndAnUnknownEnumBindsOnlyConfirmAndCancel)
{
	Bind(TEXT("ETestAbilityInput"), int32(ETestAbilityInput::Jump));
	const FGameplayAbilitySpecHandle Jump = Component->GiveAbility(FGameplayAbilitySpec(UTestAbility::StaticClass(), 1, int32(ETestAbilityInput::Jump)));
	int32 Confirms = 0;
	Component->GenericLocalConfirmCallbacks.AddLambda([&Confirms]() { ++Confirms; });
	// Jump is both the ability's input and the confirm input. Confirm wins, so the callback runs
	// and the ability stays inactive.
	Fire(TEXT("Jump"), IE_Pressed);
	EXPECT_EQ(Confirms, 1);
	EXPECT_FALSE(Instance(Jump)->IsActive());

	// Bindings add up on the input component, so the first set is removed before the unknown enum
	// is tried.
	Input->ClearActionBindings();
	Bind(TEXT("ENoSuchAbilityInput"));
	EXPECT_EQ(Bindings(), (TArray<FString>{TEXT("ConfirmAbilityTarget pressed"), TEXT("CancelAbilityTarget pressed")}));
}

TEST_F(FAbilityInputAndStatsTest, InitStatsMakesTheSetAndFillsBaseAndCurrentFromTheRowsOfEachDeclaringClass)
{
	// Speed is declared in the base set, so the row named after the base class counts. The derived
	// class's row for it, with 999, is ignored, and Speed becomes 250.
	UDataTable* Table = MakeTable(TEXT("Name,BaseValue\nTestAttributeSet.Speed,250\nTestDerivedAttributeSet.Jump,40\nTestDerivedAttributeSet.Speed,999\n"));
	const UAttributeSet* Set = Component->InitStats(UTestDerivedAttributeSet::StaticClass(), Table);
	ASSERT_NE(Set, nullptr);
	EXPECT_EQ(Set->GetOuter(), Actor);
	EXPECT_EQ(Component->GetSet<UTestDerivedAttributeSet>(), Set);
	const UTestDerivedAttributeSet* Stats = Component->GetSet<UTestDerivedAttributeSet>();
	EXPECT_FLOAT_EQ(Stats->Speed.GetBaseValue(), 250.f);
	EXPECT_FLOAT_EQ(Stats->Speed.GetCurrentValue(), 250.f);
	EXPECT_FLOAT_EQ(Stats->Jump.GetCurrentValue(), 40.f);
	// Without a row an attribute keeps its value.
	EXPECT_FLOAT_EQ(Stats->Scale.GetCurrentValue(), 1.f);

	// A second call fills the set the component has; a table of another row type changes nothing.
	EXPECT_EQ(Component->InitStats(UTestDerivedAttributeSet::StaticClass(), MakeTable(TEXT("Name,BaseValue\nTestAttributeSet.Speed,300\n"))), Set);
	// Stats still points at the same set, so the new value shows through it.
	EXPECT_FLOAT_EQ(Stats->Speed.GetCurrentValue(), 300.f);
	// FTableRowBase has no BaseValue to read, so Speed stays at 300.
	Component->InitStats(UTestDerivedAttributeSet::StaticClass(), MakeTable(TEXT("Name\nTestAttributeSet.Speed\n"), FTableRowBase::StaticStruct()));
	EXPECT_FLOAT_EQ(Stats->Speed.GetCurrentValue(), 300.f);
	// Repeated calls reuse the set and don't add another one to the component.
	EXPECT_EQ(Component->GetSpawnedAttributes().Num(), 1);
	EXPECT_EQ(Component->InitStats(nullptr, Table), nullptr);
}
