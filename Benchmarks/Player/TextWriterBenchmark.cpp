// The type-writer reveal of a dialogue line, called each frame while it types out:
// - BM_TextWriterHelper: 2,000 characters of rich text over 8 lines with a span every few words
//   and an inline image per line, revealed half way: at most 50 µs a call. "allocations" counts
//   the heap allocations of a call after the first (the output keeps its room).
#include "CorvainHelperLibrary.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	FString MakeRichText(int32 Characters)
	{
		FString Text;
		int32 Line = 0;
		while (Text.Len() < Characters)
		{
			Text += TEXT("The <Emphasis>old lighthouse</> keeps its lamp <img id=Lamp/> lit for the ships that ");
			if (Text.Len() > (Line + 1) * Characters / 8)
			{
				Text += TEXT("\n");
				++Line;
			}
		}
		return Text.Left(Characters);
	}

	void BM_TextWriterHelper(benchmark::State& State)
	{
		const FString Input = MakeRichText(2000);
		const FString Hide = TEXT("Hidden");
		FString Output;
		UCorvainHelperLibrary::TextWriterHelper(Input, Hide, 800, Output);
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			UCorvainHelperLibrary::TextWriterHelper(Input, Hide, 800, Output);
			Allocations += AllocationCounter::Stop();
			benchmark::DoNotOptimize(Output);
		}
		State.counters["allocations"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_TextWriterHelper)->Unit(benchmark::kMicrosecond);
}
