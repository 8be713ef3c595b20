#include "BitBoard.hpp"

#include <stdexcept>

namespace Control::AIModule::bitboard {

bool supported(Kernel kernel)
{
    switch (kernel) {
    case Kernel::portable: return true;
    case Kernel::avx2:
#if defined(OSTREL_AVX2_KERNEL)
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
            __builtin_cpu_supports("popcnt");
#else
        return false;
#endif
    }
    return false;
}

Kernel fastestKernel()
{
    static const Kernel fastest = supported(Kernel::avx2) ? Kernel::avx2 : Kernel::portable;
    return fastest;
}

const char* kernelName(Kernel kernel)
{
    return kernel == Kernel::avx2 ? "avx2" : "portable";
}

Kernel kernelNamed(const std::string& name)
{
    if (name == "auto") return fastestKernel();
    Kernel kernel;
    if (name == "portable") kernel = Kernel::portable;
    else if (name == "avx2") kernel = Kernel::avx2;
    else throw std::invalid_argument("unknown kernel \"" + name + "\" (portable, avx2 or auto)");
    if (!supported(kernel)) throw std::invalid_argument("this CPU cannot run the " + name + " kernel");
    return kernel;
}

}  // namespace Control::AIModule::bitboard
