#include "Game/Bullets/BulletQuota.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
	// The quota as a plain model: the groups oldest first, each budget handed out in their order,
	// every look-up a walk over all entries. FBulletQuota skips most of its walks; its answers must
	// stay these.
	struct FQuotaModel
	{
		struct FEntry
		{
			uint32 Frame = 0;
			int32 Count = 0;
		};
		std::vector<FEntry> Groups;
		std::vector<FEntry> Allowances;

		static int32 Find(const std::vector<FEntry>& List, uint32 Frame)
		{
			for (size_t Index = 0; Index < List.size(); ++Index)
			{
				if (List[Index].Frame == Frame)
				{
					return static_cast<int32>(Index);
				}
			}
			return -1;
		}
		static void Decrement(std::vector<FEntry>& List, uint32 Frame)
		{
			const int32 Index = Find(List, Frame);
			if (Index >= 0 && --List[Index].Count <= 0)
			{
				List.erase(List.begin() + Index);
			}
		}
		void Reset(int32 Total)
		{
			Allowances.clear();
			for (const FEntry& Group : Groups)
			{
				if (Total <= 0)
				{
					break;
				}
				if (Group.Count == 0)
				{
					continue;
				}
				const int32 Granted = std::min(Total, Group.Count);
				Allowances.push_back({Group.Frame, Granted});
				Total -= Granted;
			}
		}
		int32 FindAllowance(uint32 Frame) const
		{
			const int32 Index = Find(Allowances, Frame);
			return Index >= 0 ? Allowances[Index].Count : 0;
		}
		void Register(uint32 Frame)
		{
			const int32 Index = Find(Groups, Frame);
			if (Index < 0)
			{
				Groups.push_back({Frame, 1});
				return;
			}
			++Groups[Index].Count;
		}
		void Consume(uint32 Frame, bool bDying, uint32 CurrentFrame)
		{
			Decrement(Allowances, Frame);
			if (!bDying)
			{
				Decrement(Groups, Frame);
				Register(CurrentFrame);
			}
		}
		void Leave(uint32 Frame) { Decrement(Groups, Frame); }
	};

	void ExpectSameLists(const TArray<FBulletQuota::FEntry>& Actual, const std::vector<FQuotaModel::FEntry>& Expected, const char* What, int32 Step)
	{
		ASSERT_EQ(Actual.Num(), static_cast<int32>(Expected.size())) << What << " at step " << Step;
		for (int32 Index = 0; Index < Actual.Num(); ++Index)
		{
			EXPECT_EQ(Actual[Index].Frame, Expected[Index].Frame) << What << " " << Index << " at step " << Step;
			EXPECT_EQ(Actual[Index].Count, Expected[Index].Count) << What << " " << Index << " at step " << Step;
		}
	}

	struct FQuotaRun
	{
		const char* Name;
		uint32 Seed;
		// Frames run forward as in the game, or jump back (a test or a host that sets the counter).
		bool bFramesJumpBack;
		int32 Budget;
	};
}

// Bullets spawn, use the service, die and leave over many sub-steps; after every operation the
// groups, the allowances, the allowance of every frame seen and whether the budget is spent agree
// with the plain model.
TEST(BulletQuotaTests, GroupsAndAllowancesFollowThePlainModelOverLongRuns)
{
	const FQuotaRun Runs[] = {
		{"frames forward, small budget", 1u, false, 3},
		{"frames forward, budget beyond the bullets", 2u, false, 40},
		{"frames jumping back", 3u, true, 5},
		{"frames jumping back, no budget", 4u, true, 0},
	};
	for (const FQuotaRun& Run : Runs)
	{
		SCOPED_TRACE(Run.Name);
		std::mt19937 Random(Run.Seed);
		FBulletQuota Quota;
		FQuotaModel Model;
		// Each live bullet's last served frame.
		std::vector<uint32> Bullets;
		uint32 Frame = 100;
		for (int32 Step = 0; Step < 400; ++Step)
		{
			Frame = Run.bFramesJumpBack && Random() % 7 == 0 ? Frame - 1 - Random() % 20 : Frame + 1;
			Quota.Reset(Run.Budget);
			Model.Reset(Run.Budget);
			for (int32 Spawn = static_cast<int32>(Random() % 4); Spawn > 0; --Spawn)
			{
				Quota.Register(Frame);
				Model.Register(Frame);
				Bullets.push_back(Frame);
			}
			for (size_t Index = 0; Index < Bullets.size();)
			{
				uint32& Served = Bullets[Index];
				ASSERT_EQ(Quota.FindAllowance(Served), Model.FindAllowance(Served)) << "frame " << Served << " at step " << Step;
				ASSERT_EQ(Quota.HasAllowance(Served), Model.FindAllowance(Served) > 0) << "frame " << Served << " at step " << Step;
				// The culling stops its walk once the budget is spent: it must not be while any frame is served.
				ASSERT_EQ(Quota.IsSpent(), Model.Allowances.empty()) << "at step " << Step;
				const uint32 Roll = Random() % 10;
				if (Roll == 0)
				{
					Quota.Leave(Served);
					Model.Leave(Served);
					Bullets.erase(Bullets.begin() + static_cast<std::ptrdiff_t>(Index));
					continue;
				}
				if (Quota.HasAllowance(Served))
				{
					const bool bDying = Roll == 1;
					Quota.Consume(Served, bDying, Frame);
					Model.Consume(Served, bDying, Frame);
					if (bDying)
					{
						Bullets.erase(Bullets.begin() + static_cast<std::ptrdiff_t>(Index));
						continue;
					}
					Served = Frame;
				}
				++Index;
			}
			ExpectSameLists(Quota.GetGroups(), Model.Groups, "group", Step);
			ExpectSameLists(Quota.GetAllowances(), Model.Allowances, "allowance", Step);
			// Frames no bullet holds, around the ones in use, have no allowance in either.
			for (uint32 Probe = Frame - 30; Probe != Frame + 3; ++Probe)
			{
				ASSERT_EQ(Quota.FindAllowance(Probe), Model.FindAllowance(Probe)) << "frame " << Probe << " at step " << Step;
			}
		}
	}
}

TEST(BulletQuotaTests, AnEmptiedQuotaGrantsNothingUntilItsNextReset)
{
	FBulletQuota Quota;
	Quota.Register(7);
	Quota.Reset(1);
	EXPECT_TRUE(Quota.HasAllowance(7));
	Quota.Empty();
	EXPECT_FALSE(Quota.HasAllowance(7));
	EXPECT_FALSE(Quota.HasAllowance(0));
	Quota.Register(0);
	Quota.Reset(1);
	EXPECT_TRUE(Quota.HasAllowance(0));
}
