<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BuiltInSynth</name>
    <message>
        <source>内置GM合成器</source>
        <translation>Built-in GM Synthesizer</translation>
    </message>
</context>
<context>
    <name>HelpCommands</name>
    <message>
        <source>  版本号: </source>
        <translation>  Version: </translation>
    </message>
    <message>
        <source>关于Lumeko...</source>
        <translation>About Lumeko...</translation>
    </message>
    <message>
        <source>没有找到可以打开说明文件的程序。

说明文件在：
%1</source>
        <translation>No program was found that can open the read-me file.

The read-me file is:
%1</translation>
    </message>
    <message>
        <source>Lumeko说明.txt</source>
        <translation>Lumeko-ReadMe.txt</translation>
    </message>
</context>
<context>
    <name>InstrumentNames</name>
    <message>
        <source>大钢琴</source>
        <translation>Acoustic Grand Piano</translation>
    </message>
    <message>
        <source>明亮的钢琴</source>
        <translation>Bright Acoustic Piano</translation>
    </message>
    <message>
        <source>电钢琴</source>
        <translation>Electric Grand Piano</translation>
    </message>
    <message>
        <source>酒吧钢琴</source>
        <translation>Honky-tonk Piano</translation>
    </message>
    <message>
        <source>电钢琴 1</source>
        <translation>Electric Piano 1</translation>
    </message>
    <message>
        <source>电钢琴 2</source>
        <translation>Electric Piano 2</translation>
    </message>
    <message>
        <source>羽管键琴</source>
        <translation>Harpsichord</translation>
    </message>
    <message>
        <source>击弦古钢琴</source>
        <translation>Clavinet</translation>
    </message>
    <message>
        <source>钢片琴</source>
        <translation>Celesta</translation>
    </message>
    <message>
        <source>钟琴</source>
        <translation>Glockenspiel</translation>
    </message>
    <message>
        <source>八音盒</source>
        <translation>Music Box</translation>
    </message>
    <message>
        <source>颤音琴</source>
        <translation>Vibraphone</translation>
    </message>
    <message>
        <source>马林巴</source>
        <translation>Marimba</translation>
    </message>
    <message>
        <source>木琴</source>
        <translation>Xylophone</translation>
    </message>
    <message>
        <source>管钟</source>
        <translation>Tubular Bells</translation>
    </message>
    <message>
        <source>大扬琴</source>
        <translation>Dulcimer</translation>
    </message>
    <message>
        <source>击杆风琴</source>
        <translation>Drawbar Organ</translation>
    </message>
    <message>
        <source>打击式风琴</source>
        <translation>Percussive Organ</translation>
    </message>
    <message>
        <source>摇滚风琴</source>
        <translation>Rock Organ</translation>
    </message>
    <message>
        <source>教堂风琴</source>
        <translation>Church Organ</translation>
    </message>
    <message>
        <source>簧管风琴</source>
        <translation>Reed Organ</translation>
    </message>
    <message>
        <source>手风琴</source>
        <translation>Accordion</translation>
    </message>
    <message>
        <source>口琴</source>
        <translation>Harmonica</translation>
    </message>
    <message>
        <source>探戈手风琴</source>
        <translation>Tango Accordion</translation>
    </message>
    <message>
        <source>尼龙弦吉他</source>
        <translation>Nylon String Guitar</translation>
    </message>
    <message>
        <source>钢弦吉他</source>
        <translation>Steel String Guitar</translation>
    </message>
    <message>
        <source>爵士电吉他</source>
        <translation>Jazz Electric Guitar</translation>
    </message>
    <message>
        <source>清音电吉他</source>
        <translation>Clean Electric Guitar</translation>
    </message>
    <message>
        <source>闷音电吉他</source>
        <translation>Muted Electric Guitar</translation>
    </message>
    <message>
        <source>加驱动电吉他</source>
        <translation>Overdriven Guitar</translation>
    </message>
    <message>
        <source>加失真电吉他</source>
        <translation>Distortion Guitar</translation>
    </message>
    <message>
        <source>吉他和音</source>
        <translation>Guitar Harmonics</translation>
    </message>
    <message>
        <source>大贝司</source>
        <translation>Acoustic Bass</translation>
    </message>
    <message>
        <source>电贝司(指弹)</source>
        <translation>Electric Bass (finger)</translation>
    </message>
    <message>
        <source>电贝司(拨片)</source>
        <translation>Electric Bass (pick)</translation>
    </message>
    <message>
        <source>无品贝司</source>
        <translation>Fretless Bass</translation>
    </message>
    <message>
        <source>掌击Bass1</source>
        <translation>Slap Bass 1</translation>
    </message>
    <message>
        <source>掌击Bass2</source>
        <translation>Slap Bass 2</translation>
    </message>
    <message>
        <source>电子合成Bass1</source>
        <translation>Synth Bass 1</translation>
    </message>
    <message>
        <source>电子合成Bass2</source>
        <translation>Synth Bass 2</translation>
    </message>
    <message>
        <source>小提琴</source>
        <translation>Violin</translation>
    </message>
    <message>
        <source>中提琴</source>
        <translation>Viola</translation>
    </message>
    <message>
        <source>大提琴</source>
        <translation>Cello</translation>
    </message>
    <message>
        <source>低音大提琴</source>
        <translation>Contrabass</translation>
    </message>
    <message>
        <source>弦乐群颤音音色</source>
        <translation>Tremolo Strings</translation>
    </message>
    <message>
        <source>弦乐群拨弦音色</source>
        <translation>Pizzicato Strings</translation>
    </message>
    <message>
        <source>竖琴</source>
        <translation>Harp</translation>
    </message>
    <message>
        <source>定音鼓</source>
        <translation>Timpani</translation>
    </message>
    <message>
        <source>弦乐合奏音色1</source>
        <translation>String Ensemble 1</translation>
    </message>
    <message>
        <source>弦乐合奏音色2</source>
        <translation>String Ensemble 2</translation>
    </message>
    <message>
        <source>合成弦乐合奏音色1</source>
        <translation>Synth Strings 1</translation>
    </message>
    <message>
        <source>合成弦乐合奏音色2</source>
        <translation>Synth Strings 2</translation>
    </message>
    <message>
        <source>人声合唱“啊”</source>
        <translation>Choir &quot;Aah&quot;</translation>
    </message>
    <message>
        <source>人声“嘟”</source>
        <translation>Voice &quot;Ooh&quot;</translation>
    </message>
    <message>
        <source>合成人声</source>
        <translation>Synth Voice</translation>
    </message>
    <message>
        <source>管弦乐敲击齐奏</source>
        <translation>Orchestra Hit</translation>
    </message>
    <message>
        <source>小号</source>
        <translation>Trumpet</translation>
    </message>
    <message>
        <source>长号</source>
        <translation>Trombone</translation>
    </message>
    <message>
        <source>大号</source>
        <translation>Tuba</translation>
    </message>
    <message>
        <source>加弱音器小号</source>
        <translation>Muted Trumpet</translation>
    </message>
    <message>
        <source>法国号</source>
        <translation>French Horn</translation>
    </message>
    <message>
        <source>铜管组</source>
        <translation>Brass Section</translation>
    </message>
    <message>
        <source>合成铜管音色1</source>
        <translation>Synth Brass 1</translation>
    </message>
    <message>
        <source>合成铜管音色2</source>
        <translation>Synth Brass 2</translation>
    </message>
    <message>
        <source>高音萨克斯风</source>
        <translation>Soprano Sax</translation>
    </message>
    <message>
        <source>次中音萨克斯风</source>
        <translation>Tenor Sax</translation>
    </message>
    <message>
        <source>中音萨克斯风</source>
        <translation>Alto Sax</translation>
    </message>
    <message>
        <source>低音萨克斯风</source>
        <translation>Baritone Sax</translation>
    </message>
    <message>
        <source>双簧管</source>
        <translation>Oboe</translation>
    </message>
    <message>
        <source>英国管</source>
        <translation>English Horn</translation>
    </message>
    <message>
        <source>巴松</source>
        <translation>Bassoon</translation>
    </message>
    <message>
        <source>单簧管</source>
        <translation>Clarinet</translation>
    </message>
    <message>
        <source>短笛</source>
        <translation>Piccolo</translation>
    </message>
    <message>
        <source>长笛</source>
        <translation>Flute</translation>
    </message>
    <message>
        <source>竖笛</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <source>排箫</source>
        <translation>Pan Flute</translation>
    </message>
    <message>
        <source>Blown Bottle</source>
        <translation>Blown Bottle</translation>
    </message>
    <message>
        <source>日本尺八</source>
        <translation>Shakuhachi</translation>
    </message>
    <message>
        <source>口哨声</source>
        <translation>Whistle</translation>
    </message>
    <message>
        <source>奥卡雷那</source>
        <translation>Ocarina</translation>
    </message>
    <message>
        <source>合成主音1</source>
        <translation>Synth Lead 1</translation>
    </message>
    <message>
        <source>合成主音2</source>
        <translation>Synth Lead 2</translation>
    </message>
    <message>
        <source>合成主音3</source>
        <translation>Synth Lead 3</translation>
    </message>
    <message>
        <source>合成主音4</source>
        <translation>Synth Lead 4</translation>
    </message>
    <message>
        <source>合成主音5</source>
        <translation>Synth Lead 5</translation>
    </message>
    <message>
        <source>合成主音6</source>
        <translation>Synth Lead 6</translation>
    </message>
    <message>
        <source>合成主音7</source>
        <translation>Synth Lead 7</translation>
    </message>
    <message>
        <source>合成主音8</source>
        <translation>Synth Lead 8</translation>
    </message>
    <message>
        <source>合成音色1</source>
        <translation>Synth Pad 1</translation>
    </message>
    <message>
        <source>合成音色2</source>
        <translation>Synth Pad 2</translation>
    </message>
    <message>
        <source>合成音色3</source>
        <translation>Synth Pad 3</translation>
    </message>
    <message>
        <source>合成音色4</source>
        <translation>Synth Pad 4</translation>
    </message>
    <message>
        <source>合成音色5</source>
        <translation>Synth Pad 5</translation>
    </message>
    <message>
        <source>合成音色6</source>
        <translation>Synth Pad 6</translation>
    </message>
    <message>
        <source>合成音色7</source>
        <translation>Synth Pad 7</translation>
    </message>
    <message>
        <source>合成音色8</source>
        <translation>Synth Pad 8</translation>
    </message>
    <message>
        <source>合成效果1</source>
        <translation>Synth FX 1</translation>
    </message>
    <message>
        <source>合成效果2</source>
        <translation>Synth FX 2</translation>
    </message>
    <message>
        <source>合成效果3</source>
        <translation>Synth FX 3</translation>
    </message>
    <message>
        <source>合成效果4</source>
        <translation>Synth FX 4</translation>
    </message>
    <message>
        <source>合成效果5</source>
        <translation>Synth FX 5</translation>
    </message>
    <message>
        <source>合成效果6</source>
        <translation>Synth FX 6</translation>
    </message>
    <message>
        <source>合成效果7</source>
        <translation>Synth FX 7</translation>
    </message>
    <message>
        <source>合成效果8</source>
        <translation>Synth FX 8</translation>
    </message>
    <message>
        <source>西塔尔</source>
        <translation>Sitar</translation>
    </message>
    <message>
        <source>班卓琴</source>
        <translation>Banjo</translation>
    </message>
    <message>
        <source>三昧线</source>
        <translation>Shamisen</translation>
    </message>
    <message>
        <source>十三弦筝</source>
        <translation>Koto</translation>
    </message>
    <message>
        <source>卡林巴</source>
        <translation>Kalimba</translation>
    </message>
    <message>
        <source>风笛</source>
        <translation>Bagpipe</translation>
    </message>
    <message>
        <source>民族提琴</source>
        <translation>Fiddle</translation>
    </message>
    <message>
        <source>山奈</source>
        <translation>Shanai</translation>
    </message>
    <message>
        <source>叮当铃</source>
        <translation>Tinkle Bell</translation>
    </message>
    <message>
        <source>Agogo</source>
        <translation>Agogo</translation>
    </message>
    <message>
        <source>钢鼓</source>
        <translation>Steel Drums</translation>
    </message>
    <message>
        <source>木鱼</source>
        <translation>Woodblock</translation>
    </message>
    <message>
        <source>太鼓</source>
        <translation>Taiko Drum</translation>
    </message>
    <message>
        <source>通通鼓</source>
        <translation>Tom-tom</translation>
    </message>
    <message>
        <source>合成鼓</source>
        <translation>Synth Drum</translation>
    </message>
    <message>
        <source>铜钹</source>
        <translation>Cymbal</translation>
    </message>
    <message>
        <source>吉他换把杂音</source>
        <translation>Guitar Fret Noise</translation>
    </message>
    <message>
        <source>呼吸声</source>
        <translation>Breath Noise</translation>
    </message>
    <message>
        <source>海浪声</source>
        <translation>Seashore</translation>
    </message>
    <message>
        <source>鸟鸣</source>
        <translation>Bird Tweet</translation>
    </message>
    <message>
        <source>电话铃</source>
        <translation>Telephone Ring</translation>
    </message>
    <message>
        <source>直升机</source>
        <translation>Helicopter</translation>
    </message>
    <message>
        <source>鼓掌声</source>
        <translation>Applause</translation>
    </message>
    <message>
        <source>枪声</source>
        <translation>Gunshot</translation>
    </message>
    <message>
        <source>电贝司</source>
        <translation>Electric Bass</translation>
    </message>
    <message>
        <source>合成唱音</source>
        <translation>Synth Choir</translation>
    </message>
    <message>
        <source>打击</source>
        <translation>Percussion</translation>
    </message>
</context>
<context>
    <name>KeyTips</name>
    <message>
        <source>低音</source>
        <translation>Low </translation>
    </message>
    <message>
        <source>中音</source>
        <translation>Mid </translation>
    </message>
    <message>
        <source>高音</source>
        <translation>High </translation>
    </message>
    <message>
        <source>超高音</source>
        <translation>Top </translation>
    </message>
    <message>
        <source>字符：%1 琴键：%2 简谱：%3</source>
        <translation>Key: %1 Note: %2 Numbered: %3</translation>
    </message>
</context>
<context>
    <name>KeyboardChart</name>
    <message>
        <source>键盘按键示意图</source>
        <translation>PC Keyboard Chart</translation>
    </message>
    <message>
        <source>说明：红色表示简谱在键盘上的按键位置</source>
        <translation>Red: the keys of the numbered notes</translation>
    </message>
    <message>
        <source>Shift加上字符表示升半音，比如:</source>
        <translation>Shift with a key plays a semitone higher, e.g.:</translation>
    </message>
    <message>
        <source>“Shift+Q”表示“琴键：#C  简谱：低音#1” </source>
        <translation>“Shift+Q” plays “Note: #C  Numbered: Low #1”</translation>
    </message>
    <message>
        <source>“Shift+&apos;”表示“琴键：#d1  简谱：高音#2” </source>
        <translation>“Shift+&apos;” plays “Note: #d1  Numbered: High #2”</translation>
    </message>
</context>
<context>
    <name>MidiFileExport</name>
    <message>
        <source>录制太长（超过77小时），无法导出为MIDI文件。</source>
        <translation>The recording is too long (over 77 hours) to export as a MIDI file.</translation>
    </message>
</context>
<context>
    <name>MidiFileReader</name>
    <message>
        <source>%1的变长数值超过4个字节</source>
        <translation>a variable-length number in %1 is longer than 4 bytes</translation>
    </message>
    <message>
        <source>%1在事件中途结束</source>
        <translation>%1 ends in the middle of an event</translation>
    </message>
    <message>
        <source>第%1音轨</source>
        <translation>track %1</translation>
    </message>
    <message>
        <source>%1有数据字节却没有状态字节</source>
        <translation>%1 has data bytes without a status byte</translation>
    </message>
    <message>
        <source>%1有不可用的状态字节 %2</source>
        <translation>%1 has the status byte %2, which a file cannot hold</translation>
    </message>
    <message>
        <source>%1的消息缺少数据字节</source>
        <translation>a message in %1 lacks a data byte</translation>
    </message>
    <message>
        <source>%1在文件末尾被截断</source>
        <translation>%1 is cut off at the end of the file</translation>
    </message>
    <message>
        <source>%1的长度超出文件末尾</source>
        <translation>the length of %1 goes past the end of the file</translation>
    </message>
    <message>
        <source>每秒帧数 %1 不可用</source>
        <translation>%1 frames a second is not a time code rate</translation>
    </message>
    <message>
        <source>每帧的时钟数为0</source>
        <translation>zero ticks a frame</translation>
    </message>
    <message>
        <source>每四分音符的时钟数为0</source>
        <translation>zero ticks a quarter note</translation>
    </message>
    <message>
        <source>文件不以MThd开头</source>
        <translation>the file does not begin with MThd</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>the file</translation>
    </message>
    <message>
        <source>文件头</source>
        <translation>the header</translation>
    </message>
    <message>
        <source>文件头太短</source>
        <translation>the header is too short</translation>
    </message>
    <message>
        <source>未知的文件格式 %1</source>
        <translation>unknown file format %1</translation>
    </message>
    <message>
        <source>文件没有音轨</source>
        <translation>the file has no tracks</translation>
    </message>
    <message>
        <source>文件头说有%1个音轨，文件只有%2个</source>
        <translation>the header says %1 tracks, the file holds %2</translation>
    </message>
    <message>
        <source>第%1音轨不以MTrk开头</source>
        <translation>track %1 does not begin with MTrk</translation>
    </message>
    <message>
        <source>不支持格式2的MIDI文件（每个音轨是一首独立的乐曲）</source>
        <translation>MIDI files of format 2 (each track a song of its own) are not supported</translation>
    </message>
    <message>
        <source>不是有效的MIDI文件：</source>
        <translation>Not a valid MIDI file: </translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>文件大于%1 MB，超过MIDI文件的上限</source>
        <translation>the file is larger than %1 MB, the most a MIDI file may hold</translation>
    </message>
</context>
<context>
    <name>OfflineRenderer</name>
    <message>
        <source>找不到音色库（SoundFont）文件。</source>
        <translation>No SoundFont file was found.</translation>
    </message>
    <message>
        <source>%1 不是音色库（SoundFont）文件。</source>
        <translation>%1 is not a SoundFont file.</translation>
    </message>
    <message>
        <source>无法读取音色库 %1。</source>
        <translation>Cannot read the SoundFont %1.</translation>
    </message>
    <message>
        <source>录制太长（超过6小时），无法导出为WAV音频。</source>
        <translation>The recording is too long (over 6 hours) to export as WAV audio.</translation>
    </message>
</context>
<context>
    <name>PanelLabels</name>
    <message>
        <source> 效果 </source>
        <translation> Channel </translation>
    </message>
    <message>
        <source> 音量 </source>
        <translation> Volume </translation>
    </message>
    <message>
        <source> 声道 </source>
        <translation> Pan </translation>
    </message>
    <message>
        <source> 混响 </source>
        <translation> Reverb </translation>
    </message>
    <message>
        <source> 合声 </source>
        <translation> Chorus </translation>
    </message>
    <message>
        <source> 颤音 </source>
        <translation> Vibrato </translation>
    </message>
    <message>
        <source> 八度音程 </source>
        <translation> Octave </translation>
    </message>
</context>
<context>
    <name>PracticeResults</name>
    <message numerus="yes">
        <source>最长连续无错 %n 步</source>
        <translation>
            <numerusform>longest run without a miss: %n step</numerusform>
            <numerusform>longest run without a miss: %n steps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PracticeSession</name>
    <message>
        <source>练习 %1/%2</source>
        <translation>Practice %1/%2</translation>
    </message>
    <message numerus="yes">
        <source>错误 %n 次</source>
        <translation>
            <numerusform>%n mistake</numerusform>
            <numerusform>%n mistakes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>完成 %n 步，%1，用时 %2 秒</source>
        <translation>
            <numerusform>%n step done, %1, %2 seconds</numerusform>
            <numerusform>%n steps done, %1, %2 seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SongChoice</name>
    <message numerus="yes">
        <source>移动了 %n 个音符</source>
        <translation>
            <numerusform>%n note moved by octaves</numerusform>
            <numerusform>%n notes moved by octaves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>略去了 %n 个琴键以外的音符</source>
        <translation>
            <numerusform>%n note outside the keys left out</numerusform>
            <numerusform>%n notes outside the keys left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>略去了 %n 个最高音以下的音符</source>
        <translation>
            <numerusform>%n note under the top note left out</numerusform>
            <numerusform>%n notes under the top note left out</numerusform>
        </translation>
    </message>
    <message>
        <source>所有音符都在琴键上</source>
        <translation>Every note is on the keys</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>SynthProblem</name>
    <message>
        <source>无法载入音色库（SoundFont）%1：%2。<byte value="xd"/>
<byte value="xd"/>
程序结束。</source>
        <translation>Unable to load the SoundFont %1: %2.<byte value="xd"/>
<byte value="xd"/>
Terminating...</translation>
    </message>
    <message>
        <source>无法载入音色库（SoundFont）%1：%2。内置合成器没有声音。</source>
        <translation>Unable to load the SoundFont %1: %2. The built-in synthesizer is silent.</translation>
    </message>
    <message>
        <source>无法连接声音服务器：在它恢复之前，内置合成器没有声音。</source>
        <translation>The sound server cannot be reached: the built-in synthesizer is silent until it is back.</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>无法读取（%1）</source>
        <translation>it cannot be read (%1)</translation>
    </message>
    <message>
        <source>这不是音色库文件</source>
        <translation>it is not a SoundFont file</translation>
    </message>
    <message>
        <source>文件不完整（%1 字节，应有 %2 字节）</source>
        <translation>the file is cut short (%1 of %2 bytes)</translation>
    </message>
    <message>
        <source>它的 %1 块超出了文件末尾</source>
        <translation>its %1 chunk runs past the end of the file</translation>
    </message>
    <message>
        <source>缺少它的 %1 部分</source>
        <translation>its %1 part is missing</translation>
    </message>
    <message>
        <source>其中的音色或采样无法读取</source>
        <translation>its presets or samples cannot be read</translation>
    </message>
    <message>
        <source>这个文件夹里没有音色库文件（.sf2 或 .sf3）</source>
        <translation>this folder holds no SoundFont file (.sf2 or .sf3)</translation>
    </message>
</context>
<context>
    <name>lumeko::DisplayFrame</name>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>简谱</source>
        <translation>Numbered</translation>
    </message>
    <message>
        <source>琴键</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>键盘按键</source>
        <translation>PC keys</translation>
    </message>
</context>
<context>
    <name>lumeko::ExportCommands</name>
    <message>
        <source>导出MIDI文件(&amp;M)...</source>
        <translation>Export &amp;MIDI File...</translation>
    </message>
    <message>
        <source>导出音频(&amp;W)...</source>
        <translation>Export &amp;WAV Audio...</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>导出失败：%1

%2</source>
        <translation>Export failed: %1

%2</translation>
    </message>
    <message>
        <source>导出MIDI文件</source>
        <translation>Export MIDI File</translation>
    </message>
    <message>
        <source>MIDI文件(*.mid)</source>
        <translation>MIDI Files (*.mid)</translation>
    </message>
    <message>
        <source>导出音频</source>
        <translation>Export Audio</translation>
    </message>
    <message>
        <source>WAV音频(*.wav)</source>
        <translation>WAV Audio (*.wav)</translation>
    </message>
    <message>
        <source>没有可用的合成器。</source>
        <translation>No synthesizer is available.</translation>
    </message>
    <message>
        <source>正在导出音频……</source>
        <translation>Exporting audio...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>lumeko::InstrumentChooser</name>
    <message>
        <source>选择(&amp;O)</source>
        <translation>&amp;Choose</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>选择模拟乐器</source>
        <translation>Choose an Instrument</translation>
    </message>
</context>
<context>
    <name>lumeko::KeyboardChart</name>
    <message>
        <source>琴键位置</source>
        <translation>Key Positions</translation>
    </message>
</context>
<context>
    <name>lumeko::MainMenus</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>退出(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>MIDI设备(&amp;D)</source>
        <translation>MIDI &amp;Devices</translation>
    </message>
    <message>
        <source>MIDI映射表(&amp;Y)</source>
        <translation>MIDI Ma&amp;pper</translation>
    </message>
    <message>
        <source>系统(&amp;X)</source>
        <translation>S&amp;ystem</translation>
    </message>
    <message>
        <source>打开系统音量(&amp;D)</source>
        <translation>Open System &amp;Volume</translation>
    </message>
    <message>
        <source>显示(&amp;S)</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>简谱(&amp;P)</source>
        <translation>&amp;Numbered Notation</translation>
    </message>
    <message>
        <source>琴键(&amp;Y)</source>
        <translation>Note &amp;Names</translation>
    </message>
    <message>
        <source>键盘按键(&amp;J)</source>
        <translation>&amp;PC Keys</translation>
    </message>
    <message>
        <source>曲目列表(&amp;Q)</source>
        <translation>Song &amp;List</translation>
    </message>
    <message>
        <source>列表01</source>
        <translation>List 01</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>功能介绍(&amp;N)</source>
        <translation>&amp;Read Me</translation>
    </message>
    <message>
        <source>关于...(&amp;G)</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>托盘</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>什么都不做(&amp;T)</source>
        <translation>Do No&amp;thing</translation>
    </message>
    <message>
        <source>退出(&amp;F)</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>lumeko::MainWindow</name>
    <message>
        <source>乐谱(&amp;P)...</source>
        <translation>Sco&amp;re...</translation>
    </message>
    <message>
        <source>重复录制回放</source>
        <translation>Loop replay</translation>
    </message>
</context>
<context>
    <name>lumeko::MidiInputMenu</name>
    <message>
        <source>MIDI输入</source>
        <translation>MIDI Input</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>lumeko::MidiSongDialog</name>
    <message>
        <source>移到最近的琴键</source>
        <translation>Move to the nearest key</translation>
    </message>
    <message>
        <source>略去</source>
        <translation>Leave out</translation>
    </message>
    <message>
        <source>只弹最高音</source>
        <translation>Top note only</translation>
    </message>
    <message>
        <source>伴奏</source>
        <translation>Accompaniment</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>跟弹练习</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>保存为录制文件...</source>
        <translation>Save as Recording...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>其他声部按MIDI文件一起演奏</source>
        <translation>The other parts play along as the MIDI file has them</translation>
    </message>
    <message>
        <source>八度(&amp;O):</source>
        <translation>&amp;Octave:</translation>
    </message>
    <message>
        <source>琴键以外的音符:</source>
        <translation>Notes outside the keys:</translation>
    </message>
    <message>
        <source>速度(&amp;T):</source>
        <translation>&amp;Tempo:</translation>
    </message>
    <message>
        <source>选择用琴键弹奏的声部(&amp;P):</source>
        <translation>The &amp;part to play on the keys:</translation>
    </message>
    <message>
        <source>声部</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>音轨</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>声道</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>乐器</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>音符数</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>音域</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>最多同时</source>
        <translation>At once</translation>
    </message>
    <message>
        <source>%1（伴奏）</source>
        <translation>%1 (accompaniment)</translation>
    </message>
    <message>
        <source>自动（%1）</source>
        <translation>Automatic (%1)</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>这个文件没有可以用琴键弹奏的声部：打击乐只能作为伴奏。</source>
        <translation>This file has no part to play on the keys: percussion is accompaniment only.</translation>
    </message>
    <message>
        <source>这个文件没有音符。</source>
        <translation>This file has no notes.</translation>
    </message>
</context>
<context>
    <name>lumeko::PracticeChart</name>
    <message>
        <source>还没有练习记录</source>
        <translation>No practice yet</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>第 1 次 … 第 %1 次</source>
        <translation>Attempt 1 … attempt %1</translation>
    </message>
    <message>
        <source>正确率</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>用时</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>lumeko::PracticeCommands</name>
    <message>
        <source>跟弹练习</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>这个文件里没有可以练习的音符。</source>
        <translation>This file has no notes to practise.</translation>
    </message>
    <message>
        <source>连续无错 %1/%2</source>
        <translation>clean runs %1/%2</translation>
    </message>
    <message>
        <source>练习记录没有保存：%1</source>
        <translation>The practice history was not saved: %1</translation>
    </message>
</context>
<context>
    <name>lumeko::PracticeDialog</name>
    <message>
        <source>等待(&amp;W)</source>
        <translation>&amp;Wait for me</translation>
    </message>
    <message>
        <source>节奏(&amp;R)</source>
        <translation>In &amp;time</translation>
    </message>
    <message>
        <source>循环练习(&amp;L)</source>
        <translation>&amp;Loop</translation>
    </message>
    <message>
        <source>节拍器(&amp;M)</source>
        <translation>&amp;Metronome</translation>
    </message>
    <message>
        <source>预备拍(&amp;C)</source>
        <translation>&amp;Count-in</translation>
    </message>
    <message>
        <source> 拍/分</source>
        <translation> beats/min</translation>
    </message>
    <message>
        <source>练习方式</source>
        <translation>How to Practise</translation>
    </message>
    <message>
        <source>每一步都等你弹对了再往下</source>
        <translation>The song waits until each step is played right</translation>
    </message>
    <message>
        <source>乐曲按节奏进行，每一步都要按时弹</source>
        <translation>The song keeps its tempo; play each step on time</translation>
    </message>
    <message>
        <source>然后练习整首</source>
        <translation>then the whole song</translation>
    </message>
    <message>
        <source>然后结束</source>
        <translation>then stop</translation>
    </message>
    <message>
        <source>节奏练习开始前先响一小节节拍</source>
        <translation>One bar of clicks before a practice in time starts</translation>
    </message>
    <message>
        <source>从第</source>
        <translation>From step</translation>
    </message>
    <message>
        <source>步到第</source>
        <translation>to step</translation>
    </message>
    <message>
        <source>步</source>
        <translation> </translation>
    </message>
    <message>
        <source>连续</source>
        <translation>until</translation>
    </message>
    <message>
        <source>次无错</source>
        <translation>runs in a row without a miss,</translation>
    </message>
    <message>
        <source>方式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>速度(&amp;S)：</source>
        <translation>&amp;Speed:</translation>
    </message>
    <message>
        <source>节拍：</source>
        <translation>Beat:</translation>
    </message>
    <message>
        <source>节拍速度(&amp;B)：</source>
        <translation>&amp;Beats per minute:</translation>
    </message>
    <message>
        <source>开始(&amp;O)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>lumeko::PracticeHistoryWindow</name>
    <message>
        <source>（无名）</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>还没有练习记录</source>
        <translation>No practice yet</translation>
    </message>
    <message>
        <source>共练习 %1 次。最好成绩：正确率 %2%，用时 %3 秒（%4）</source>
        <translation>Practised %1 times. Best: %2% right in %3 s (%4)</translation>
    </message>
    <message>
        <source>练习记录</source>
        <translation>Practice History</translation>
    </message>
</context>
<context>
    <name>lumeko::PracticePanel</name>
    <message>
        <source>跟弹练习(&amp;L)...</source>
        <translation>&amp;Learn a Song...</translation>
    </message>
    <message>
        <source>速度 %1%</source>
        <translation>speed %1%</translation>
    </message>
    <message>
        <source>练习记录...</source>
        <translation>Practice &amp;History...</translation>
    </message>
</context>
<context>
    <name>lumeko::RecorderPanel</name>
    <message>
        <source>上次的录制没有保存，要恢复吗?</source>
        <translation>The last recording was not saved. Recover it?</translation>
    </message>
</context>
<context>
    <name>lumeko::RecordingCommands</name>
    <message>
        <source>录制文件只保存琴键的按下和全部抬起：MIDI 输入的力度和单个音符的抬起没有保存。</source>
        <translation>A recording file keeps only the presses of keys and the releases of all keys: the velocities and single releases of the MIDI input&apos;s notes were not saved.</translation>
    </message>
    <message>
        <source>文件没有保存：%1
%2</source>
        <translation>The file was not saved: %1
%2</translation>
    </message>
    <message>
        <source>录制文件</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>录制文件(*.vrk)</source>
        <translation>Recordings (*.vrk)</translation>
    </message>
    <message>
        <source>文件已经存在，需要覆盖吗?</source>
        <translation>The file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>播放的文件不存在！</source>
        <translation>The file to play does not exist!</translation>
    </message>
    <message>
        <source>文件太大，无法播放：%1
录制文件最大为 %2 MB。</source>
        <translation>The file is too large to play: %1
A recording file holds at most %2 MB.</translation>
    </message>
</context>
<context>
    <name>lumeko::RecordingFrame</name>
    <message>
        <source>按键图示</source>
        <translation>Key chart</translation>
    </message>
    <message>
        <source>录制开始(&amp;S)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>录制结束(&amp;E)</source>
        <translation>&amp;End</translation>
    </message>
    <message>
        <source>录制回放(&amp;O)</source>
        <translation>Re&amp;play</translation>
    </message>
    <message>
        <source>停 止(&amp;T)</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>保存(&amp;B)</source>
        <translation>Sa&amp;ve</translation>
    </message>
    <message>
        <source>播放文件(&amp;F)</source>
        <translation>Play &amp;File</translation>
    </message>
</context>
<context>
    <name>lumeko::ScoreView</name>
    <message>
        <source>准</source>
        <translation>✓</translation>
    </message>
    <message>
        <source>早</source>
        <translation>early</translation>
    </message>
    <message>
        <source>晚</source>
        <translation>late</translation>
    </message>
    <message>
        <source>错</source>
        <translation>✗</translation>
    </message>
</context>
<context>
    <name>lumeko::ScoreWindow</name>
    <message>
        <source>乐谱</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>没有乐谱。播放、练习一首歌，或录制结束后，这里显示它的简谱和要按的键。</source>
        <translation>No score. Play or practise a song, or end a recording, and its numbered notation and the keys to press appear here.</translation>
    </message>
    <message>
        <source>导出乐谱...</source>
        <translation>Export Score...</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf);;PNG 图片 (*.png);;文本文件 (*.txt)</source>
        <translation>PDF files (*.pdf);;PNG images (*.png);;Text files (*.txt)</translation>
    </message>
    <message>
        <source>乐谱没有导出：%1
%2</source>
        <translation>The score was not exported: %1
%2</translation>
    </message>
</context>
<context>
    <name>lumeko::SongPanel</name>
    <message>
        <source>文件没有保存：%1
%2</source>
        <translation>The file was not saved: %1
%2</translation>
    </message>
    <message>
        <source>打开MIDI文件(&amp;M)...</source>
        <translation>Open &amp;MIDI File...</translation>
    </message>
    <message>
        <source>打开MIDI文件</source>
        <translation>Open MIDI File</translation>
    </message>
    <message>
        <source>MIDI文件(*.mid *.midi *.kar)</source>
        <translation>MIDI files (*.mid *.midi *.kar)</translation>
    </message>
    <message>
        <source>保存为录制文件</source>
        <translation>Save as Recording</translation>
    </message>
</context>
<context>
    <name>lumeko::SoundPanel</name>
    <message>
        <source>点击选择模拟乐器</source>
        <translation>Click to choose an instrument</translation>
    </message>
    <message>
        <source>长音</source>
        <translation>Sustain</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>单音</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>和弦</source>
        <translation>Chord</translation>
    </message>
</context>
</TS>
